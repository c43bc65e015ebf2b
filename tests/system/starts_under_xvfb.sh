#!/usr/bin/env bash
# Starts the real program on a virtual X display and waits for its main
# window, found by its title, to be mapped; then ends it.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cat > "$work/probe.sh" <<PROBE
#!/usr/bin/env bash
"$program" &
pid=\$!
for _ in \$(seq 1 100); do
  if xwininfo -root -tree 2>/dev/null | grep -q '"Merivant"'; then
    kill \$pid; wait \$pid 2>/dev/null; exit 0
  fi
  if ! kill -0 \$pid 2>/dev/null; then echo "the program ended before showing its window"; exit 1; fi
  sleep 0.2
done
kill \$pid; echo "no window titled Merivant appeared"; exit 1
PROBE
chmod +x "$work/probe.sh"
env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1600x1000x24" "$work/probe.sh"
