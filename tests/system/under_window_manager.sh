#!/usr/bin/env bash
# Runs a Qt test binary on a virtual X display under the openbox window
# manager, once the manager has taken the display.
set -u
test_binary=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/run.sh" <<RUN
#!/usr/bin/env bash
openbox --sm-disable >/dev/null 2>&1 &
wm=\$!
for _ in \$(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  if ! kill -0 \$wm 2>/dev/null; then echo "the window manager did not start"; exit 1; fi
  sleep 0.1
done
QT_QPA_PLATFORM=xcb "$test_binary"
status=\$?
kill \$wm 2>/dev/null
wait \$wm 2>/dev/null
exit \$status
RUN
chmod +x "$work/run.sh"
cd "$work"
env -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 xvfb-run -a -s "-screen 0 1600x1000x24" "$work/run.sh"
