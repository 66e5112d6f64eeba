# A print server of the test's own, with one CUPS-PDF queue. It runs beside
# any CUPS the machine has, on a socket of its own: the Windows program
# reaches it through Wine, which hands Windows print jobs to CUPS. CUPS-PDF
# keeps its settings where the machine's CUPS does and writes each job to
# the PDF folder in the home of the user who printed (ezp_win_cups_pdfs).
# Sourced by tools/windows/print-check.

# ezp_win_cups_start LOGS: the server's configuration, spool and logs go to
# a folder of their own under /tmp (cups_dir), which the filters, run as lp,
# can reach wherever the build tree lies (a clone in a private temporary
# folder is out of their reach); its logs are copied to LOGS when it stops.
# Exports CUPS_SERVER for the clients, sets cupsd_pid. The queue is the
# default printer, A4.
ezp_win_cups_start() {
    cups_logs="$1"
    rm -rf "$cups_logs"
    local dir
    dir="$(mktemp -d /tmp/ezp-cups.XXXXXX)" || return 1
    chmod 0755 "$dir"
    cups_dir="$dir"
    mkdir -p "$dir"/{spool,tmp,cache,state,log}
    # The filters run as lp: what they read and write is theirs to reach.
    chgrp lp "$dir"/{spool,tmp,cache}
    chmod 0775 "$dir/tmp"
    chmod 0710 "$dir/spool"
    chmod 0770 "$dir/cache"
    cat > "$dir/cups-files.conf" <<CONF
ServerRoot $dir
RequestRoot $dir/spool
TempDir $dir/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
SystemGroup root
User lp
Group lp
CONF
    cat > "$dir/cupsd.conf" <<CONF
Listen $dir/cups.sock
Browsing No
LogLevel info
DefaultPaperSize A4
<Location />
  Order allow,deny
  Allow all
</Location>
CONF
    cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" > "$dir/log/cupsd.txt" 2>&1 &
    cupsd_pid=$!
    export CUPS_SERVER="$dir/cups.sock"
    local i
    for ((i = 0; i < 50; ++i)); do
        [ -S "$CUPS_SERVER" ] && lpstat -r > /dev/null 2>&1 && break
        sleep 0.2
    done
    lpadmin -p EZP-PDF -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -o PageSize=A4 &&
        lpadmin -d EZP-PDF
}

# Where CUPS-PDF puts what this user prints (its settings' "Out").
ezp_win_cups_pdfs() {
    echo "$(getent passwd "$(id -un)" | cut -d: -f6)/PDF"
}

ezp_win_cups_stop() {
    if [ -n "${cupsd_pid:-}" ]; then
        kill "$cupsd_pid" 2> /dev/null
        wait "$cupsd_pid" 2> /dev/null
    fi
    cupsd_pid=
    if [ -n "${cups_dir:-}" ]; then
        mkdir -p "$cups_logs" && cp -r "$cups_dir/log" "$cups_logs/"
        rm -rf "$cups_dir"
        cups_dir=
    fi
}
