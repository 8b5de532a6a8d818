#!/bin/sh
# with-keyring.sh TEST [ARGS...]: runs TEST on a session bus of its own with
# a Secret Service (gnome-keyring) on it, in a fresh home, so it never
# touches the user's keyring. The login keyring is made with an empty
# password and unlocked at once, so nothing asks. When the bus or the
# keyring cannot start, TEST runs all the same with
# TEXTROVE_KEYRING_SKIP saying why, and skips its keyring cases.
set -u
test=$1
shift
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT INT TERM
mkdir -m 700 "$home/run"
export HOME="$home" XDG_RUNTIME_DIR="$home/run" XDG_DATA_HOME="$home/.local/share" \
  XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache"

for tool in dbus-run-session gnome-keyring-daemon; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    TEXTROVE_KEYRING_SKIP="$tool is not installed" "$test" "$@"
    exit $?
  fi
done

# The daemon leaves with the bus when the test ends.
dbus-run-session -- sh -c '
  test=$1
  shift
  if ! printf "\n" | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>"$HOME/keyring.log"; then
    export TEXTROVE_KEYRING_SKIP="gnome-keyring-daemon did not start: $(head -c 300 "$HOME/keyring.log")"
  fi
  exec "$test" "$@"
' sh "$test" "$@"
