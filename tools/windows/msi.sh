# Makes the Windows installer from the program's folder with Debian's wixl.
# Sourced by tools/windows/build.

# ezp_win_make_msi ROOT FOLDER ICON MSI: FOLDER is the unpacked program,
# ICON the program's icon (made by the Windows build).
ezp_win_make_msi() {
    local root="$1" folder="$2" icon="$3" msi="$4"
    local work
    work="$(dirname "$msi")/msi"
    rm -rf "$work"
    mkdir -p "$work"
    # wixl finds files only by paths relative to where it runs: everything
    # it takes is laid out in one folder.
    ln -s "$folder" "$work/ezp11009"
    cp "$icon" "$work/ezp11009.ico"
    cp "$root/packaging/windows/installed.txt" "$work/installed.txt"
    # Every file of the program's folder, each its own component.
    (cd "$work" && find -L ezp11009 -type f | LC_ALL=C sort |
        wixl-heat --prefix ezp11009/ --directory-ref INSTALLDIR \
            --component-group ProgramFiles --var var.ProgramFolder --win64) > "$work/files.wxs"
    # The names the .exe's version resource carries, put in as CMake does
    # for the resource: wixl's own variables take only ASCII.
    local resource="$root/packaging/windows/CMakeLists.txt"
    local substitutions=() name value
    for name in PRODUCT DESCRIPTION PUBLISHER; do
        value="$(sed -n "s/^set(EZP_$name \"\(.*\)\")\$/\1/p" "$resource")"
        substitutions+=(-e "s|@EZP_$name@|$value|g")
    done
    value="$(sed -n 's/^project(ezp11009 VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
    substitutions+=(-e "s|@PROJECT_VERSION@|$value|g")
    sed "${substitutions[@]}" "$root/packaging/windows/ezp11009.wxs.in" > "$work/ezp11009.wxs"
    # wixl writes the texts in the code page of WINDOWS_LANGUAGE's language
    # (Western European without it, which has no ő or ű); the database then
    # says which code page that is, so that the installer reads them right
    # on any system.
    printf '\r\n\r\n1250\t_ForceCodepage\r\n' > "$work/_ForceCodepage.idt"
    rm -f "$msi"
    (cd "$work" && WINDOWS_LANGUAGE=hu wixl --arch x64 -o "$msi" -D ProgramFolder=ezp11009 -D Win64=yes \
        ezp11009.wxs files.wxs && WINDOWS_LANGUAGE=hu msibuild "$msi" -i _ForceCodepage.idt)
}
