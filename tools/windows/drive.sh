# Drives the Windows program under Wine on a virtual screen, as a user at
# the keyboard would. Sourced by the checks of tools/windows/test, which set
# `logs` (where pictures and the program's output go), `check` (the name
# their messages begin with) and, before start, `program` (the folder the
# .exe is started from).

# A screen of its own unless one is given, with a Hungarian keyboard so that
# typed accented letters arrive as themselves.
ezp_win_screen() {
    if [ -z "${DISPLAY:-}" ]; then
        local display=":$((90 + RANDOM % 9))"
        Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp > /dev/null 2>&1 &
        xvfb=$!
        export DISPLAY="$display"
        sleep 2
    fi
    setxkbmap hu 2>/dev/null || true
    # Wine reads the keyboard once, as it starts: the new map must be in place.
    sleep 2
}

status=0
fail() {
    echo "$check: $*"
    status=1
}
shot() {
    import -window root "$logs/$1.png" 2>/dev/null || true
}
password="Ezüstpatak-adó 2011"
# The main window by the unaccented part of its title, which follows the
# name of its file ("EZP11009.txt – Elektronikus nyomtatvány - …"): xdotool
# matches names byte by byte.
title=" Elektronikus nyomtatv"

# Types the taxpayer's name from the start, as a user with the keyboard:
# Tab reaches the private person box above it first, then the name.
type_taxpayer_name() {
    xdotool key Tab Tab
    xdotool type --delay 60 "$1"
    sleep 1
    xdotool key Tab
}

# Waits up to SECONDS for a visible window whose name matches PATTERN and
# prints its id. Asked again each second rather than once with --sync: a
# search that meets a window Wine is just taking down ends with an error.
ezp_win_wait_window() { # pattern, seconds
    local deadline=$((SECONDS + $2)) found
    while :; do
        found="$(xdotool search --onlyvisible --name "$1" 2> /dev/null | head -n1)"
        [ -n "$found" ] && break
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 1
    done
    echo "$found"
}

# Waits for the main window and gives it the keyboard.
ezp_win_main_window() {
    ezp_win_wait_window "$title" 180 > /dev/null || return 1
    sleep 3
    window="$(ezp_win_wait_window "$title" 30)" || return 1
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    return 0
}
start() {
    # Hungarian regional settings, which the reference return was saved under.
    (cd "$program" && LANG=hu_HU.UTF-8 LC_ALL=hu_HU.UTF-8 wine ezp11009.exe > "$logs/$check.txt" 2>&1 &) 2> /dev/null
    ezp_win_main_window
}
stop() {
    # Ended whole before the next start: a Wine started while the last one
    # is still going down may never show its window.
    wineserver -k > /dev/null 2>&1
    wineserver -w > /dev/null 2>&1
    # The lock a killed program leaves names its process, and Wine started
    # anew gives the next program the same process number: that one would
    # take the lock for a live copy's. The kill is the test's, not the
    # user's: its lock goes with it.
    rm -f "$program/EZP11009.txt.lock" "${returns:-$program}/EZP11009.txt.lock"
    sleep 1
}
# A menu command by its place on the menu bar: 0 prints, 1 saves, 2 loads,
# 3 shows the filling guide.
menu() {
    xdotool key --window "$window" F10
    sleep 0.5
    for ((i = 0; i < $1; ++i)); do
        xdotool key Right
        sleep 0.2
    done
    xdotool key Return
    sleep 2
}
answer() {
    # Pasted: Wine takes some of xdotool's accented keys for other letters.
    printf '%s' "$1" | xclip -selection clipboard 2> /dev/null
    xdotool key ctrl+v
    # Wine may still be taking the letters: a Return among them is lost.
    sleep 1
    xdotool key Return
    sleep 3
}
# A save asks for the password twice.
save() {
    menu 1
    answer "$password"
    answer "$password"
}
load() {
    menu 2
    answer "$password"
}
