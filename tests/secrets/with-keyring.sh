#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# with-keyring.sh ROOT COMMAND [ARG...]: runs COMMAND with HOME and every XDG folder inside ROOT (emptied first), in a
# private D-Bus session whose Secret Service (gnome-keyring) is unlocked with a throwaway password. Exits 77 (skip)
# when the tools are missing.
set -euo pipefail
root="$1"
shift
for tool in dbus-run-session gnome-keyring-daemon; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (scripts/bootstrap.sh installs it)"; exit 77; }
done
rm -rf "$root"
mkdir -p "$root/home" "$root/runtime"
chmod 700 "$root/runtime"
export HOME="$root/home" XDG_RUNTIME_DIR="$root/runtime"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
export XDG_STATE_HOME="$HOME/.local/state"
unset DBUS_SESSION_BUS_ADDRESS XDG_CURRENT_DESKTOP DESKTOP_SESSION
password="throwaway-$RANDOM$RANDOM"
exec dbus-run-session -- bash -c '
  printf %s "$1" | gnome-keyring-daemon --unlock --components=secrets --daemonize >/dev/null
  shift
  exec "$@"' keyring "$password" "$@"
