#!/usr/bin/env bash
# Runs a test program against a real CUPS queue that prints into PDF files:
# starts a private cupsd on its own socket with a cups-pdf queue, passes the
# queue and its output folder to the program, and stops everything afterwards.
# usage: with_cups_pdf_queue.sh PROGRAM [ARGS...]
set -u
SKIP=77
if [ "$(id -u)" -ne 0 ]; then
  echo "cups-pdf needs root to write its files; skipped"; exit $SKIP
fi
for tool in /usr/sbin/cupsd lpadmin lpstat; do
  command -v "$tool" >/dev/null || { echo "$tool is missing; skipped"; exit $SKIP; }
done
[ -x /usr/lib/cups/backend/cups-pdf ] || { echo "cups-pdf is missing; skipped"; exit $SKIP; }

work=$(mktemp -d /tmp/vellora-cups.XXXXXX)
queue="Vellora$$"
# cups-pdf reads its settings for device cups-pdf:/NAME from this fixed place.
queue_conf="/etc/cups/cups-pdf-$queue.conf"
cupsd_pid=""
# KEEP_CUPS_WORK=1 keeps the folder (logs, PDFs) for a look after a failure.
cleanup() {
  [ -n "$cupsd_pid" ] && kill "$cupsd_pid" 2>/dev/null && wait "$cupsd_pid" 2>/dev/null
  rm -f "$queue_conf"
  [ -n "${KEEP_CUPS_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

chmod 755 "$work" # the filters run as lp and must reach the spool and temporary folders
mkdir -p "$work"/{root,spool,cache,state,log,out,tmp}
chmod 1777 "$work/tmp" "$work/out"
cat > "$work/cupsd.conf" <<CONF
Listen $work/cups.sock
LogLevel warn
WebInterface No
Browsing Off
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat > "$work/cups-files.conf" <<CONF
ServerRoot $work/root
RequestRoot $work/spool
CacheDir $work/cache
StateDir $work/state
TempDir $work/tmp
AccessLog $work/log/access_log
ErrorLog $work/log/error_log
PageLog $work/log/page_log
CONF
printf 'Out %s\n' "$work/out" > "$queue_conf"

/usr/sbin/cupsd -f -c "$work/cupsd.conf" -s "$work/cups-files.conf" &
cupsd_pid=$!
export CUPS_SERVER="$work/cups.sock"
for _ in $(seq 1 100); do
  lpstat -r 2>/dev/null | grep -q "scheduler is running" && break
  sleep 0.1
done
lpstat -r 2>/dev/null | grep -q "scheduler is running" || { echo "cupsd did not start"; cat "$work/log/error_log"; exit 1; }
# cupsd takes its temporary folder over on start; the filters (run as lp) write there.
chmod 1777 "$work/tmp"

lpadmin -p "$queue" -v "cups-pdf:/$queue" -E -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
  -o PageSize=A4 -o TitlePref=1 2>/dev/null || { echo "lpadmin failed"; exit 1; }

VELLORA_TEST_PRINTER="$queue" VELLORA_TEST_PDF_DIR="$work/out" "$@"
status=$?
[ $status -ne 0 ] && tail -n 30 "$work/log/error_log"
exit $status
