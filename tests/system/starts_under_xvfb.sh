#!/usr/bin/env bash
# Starts the real program on a virtual X display and waits for its main
# window, found by its title, to be mapped; a second start from a shell with
# other runtime and temporary folders then ends by itself while the first
# runs. Both use a lock of their own, so that a program the user has open
# does not count.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir -p "$work/lock" "$work/a" "$work/b"
cat > "$work/probe.sh" <<PROBE
#!/usr/bin/env bash
env -u XDG_RUNTIME_DIR TMPDIR="$work/a" "$program" --lock-folder "$work/lock" &
pid=\$!
shown=
for _ in \$(seq 1 100); do
  if xwininfo -root -tree 2>/dev/null | grep -q '"Merivant"'; then shown=1; break; fi
  if ! kill -0 \$pid 2>/dev/null; then echo "the program ended before showing its window"; exit 1; fi
  sleep 0.2
done
if [ -z "\$shown" ]; then kill \$pid; echo "no window titled Merivant appeared"; exit 1; fi

XDG_RUNTIME_DIR="$work/missing" TMPDIR="$work/b" "$program" --lock-folder "$work/lock" &
second=\$!
for _ in \$(seq 1 100); do
  kill -0 \$second 2>/dev/null || break
  sleep 0.2
done
if kill -0 \$second 2>/dev/null; then
  kill \$second \$pid; echo "a second start ran beside the first"; exit 1
fi
wait \$second; status=\$?
if [ \$status -ne 0 ]; then kill \$pid; echo "the second start ended with status \$status"; exit 1; fi
if ! kill -0 \$pid 2>/dev/null; then echo "the first program ended"; exit 1; fi
kill \$pid; wait \$pid 2>/dev/null
exit 0
PROBE
chmod +x "$work/probe.sh"
env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1600x1000x24" "$work/probe.sh"
