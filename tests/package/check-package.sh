#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# check-package.sh BUILD_DIR WORK_DIR VERSION: makes the .deb with cpack, then checks its control fields and file list,
# validates the desktop entry and the AppStream metadata it holds, and starts the packaged app's self-test from the
# unpacked tree. Nothing is installed on this machine.
set -euo pipefail
build="$1" work="$2" version="$3"
id=org.tobrin.PelmoraRemote
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/pelmora-remote_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one pelmora-remote_*.deb in $work"
deb="${debs[0]}"
echo "package: $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = pelmora-remote ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
depends="$(field Depends)"
echo "Depends: $depends"
# From the shared-library scan (each with a version), and the run-time QML modules and platform plugins.
for dep in 'libc6 (>=' 'libqt6core6 (>=' 'libqt6gui6 (>=' 'libqt6network6 (>=' 'libqt6qml6 (>=' 'libqt6quick6 (>=' \
           'libqt6keychain1 (>=' 'libboost-json1.81.0 (>=' 'qml6-module-qtquick,' 'qml6-module-qtquick-controls,' \
           'qml6-module-qtquick-layouts,' 'qt6-qpa-plugins'; do
  case "$depends" in *"$dep"*) ;; *) fail "Depends lacks $dep" ;; esac
done
case "$(field Recommends)" in *gnome-keyring*) ;; *) fail "Recommends lacks a Secret Service provider" ;; esac

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' | sort >"$work/files.txt"
for f in /usr/bin/pelmora-remote /usr/bin/pelmora-ctl /usr/bin/pelmora-studio-sim \
         /usr/share/applications/$id.desktop /usr/share/icons/hicolor/scalable/apps/$id.svg \
         /usr/share/metainfo/$id.metainfo.xml /usr/share/doc/pelmora-remote/copyright; do
  grep -qx "$f" "$work/files.txt" || fail "the package lacks $f"
done
# Nothing outside /usr, nothing of the build tree.
if grep -v '^/$' "$work/files.txt" | grep -v '^/usr' ; then fail "files outside /usr"; fi

# What `apt-get install ./pelmora-remote_*.deb` would do on a machine with nothing installed: a simulation against an
# empty package status, so every dependency must resolve from the archive alone.
if apt-cache policy libc6 2>/dev/null | grep 'Candidate: [0-9]' >/dev/null; then
  : >"$work/empty-status"
  apt-get install -s -o Dir::State::status="$work/empty-status" -o Debug::NoLocking=1 "$deb" >"$work/apt-simulation.txt" 2>&1 ||
    { cat "$work/apt-simulation.txt"; fail "apt-get cannot resolve the package's dependencies"; }
  for p in pelmora-remote libqt6quick6 libqt6keychain1 qml6-module-qtquick-controls qt6-qpa-plugins; do
    grep -q "^Inst $p " "$work/apt-simulation.txt" || fail "a fresh install would not bring $p"
  done
  echo "apt simulation: $(grep -c '^Inst ' "$work/apt-simulation.txt") packages on a bare system"
else
  echo "apt simulation skipped: no package lists (apt-get update)"
fi

root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --explain "$root/usr/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$id.metainfo.xml" || fail "metainfo release version"
for bin in pelmora-remote pelmora-ctl pelmora-studio-sim; do
  file -b "$root/usr/bin/$bin" | grep -q 'stripped' || fail "$bin is not an executable"
  file -b "$root/usr/bin/$bin" | grep -q 'not stripped' && fail "$bin is not stripped"
done

# The desktop entry's command, from the unpacked tree: loads every view and quits.
exec_line="$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$id.desktop")"
cmd="${exec_line%% *}"
[ -x "$root/usr/bin/$cmd" ] || fail "Exec=$exec_line is not a packaged program"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$XDG_CONFIG_HOME"
timeout 60 "$root/usr/bin/$cmd" --self-test || fail "$cmd --self-test from the package"
"$root/usr/bin/pelmora-ctl" --help >/dev/null || fail "pelmora-ctl --help"
"$root/usr/bin/pelmora-studio-sim" --help >/dev/null || fail "pelmora-studio-sim --help"
echo "package ok"
