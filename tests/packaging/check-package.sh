#!/usr/bin/env bash
# Makes the Debian package from a finished build, checks what it holds and
# what lintian says, unpacks it into a fresh root and runs the tool from the
# installed path there (its libraries are the system's, so no library path
# is needed).
# Usage: check-package.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$work"/out/textrove_*.deb)
[[ $(basename "$deb") == "textrove_${version}_$(dpkg --print-architecture).deb" ]] ||
  fail "package name $(basename "$deb")"

# What it installs.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
expected=(
  /usr/bin/textrove
  /usr/bin/textrove-cli
  /usr/share/textrove/TrvTempltData.xml
  /usr/share/applications/com.norvane.textrove.desktop
  /usr/share/metainfo/com.norvane.textrove.metainfo.xml
  /usr/share/icons/hicolor/scalable/apps/com.norvane.textrove.svg
  /usr/share/icons/hicolor/48x48/apps/com.norvane.textrove.png
  /usr/share/icons/hicolor/256x256/apps/com.norvane.textrove.png
  /usr/share/man/man1/textrove-cli.1.gz
  /usr/share/man/man1/textrove.1.gz
  /usr/share/bash-completion/completions/textrove-cli
  /usr/share/doc/textrove/copyright
  /usr/share/doc/textrove/examples/textrove-watch.service
)
# The companion app, where the build could make it (scripts/setup installs its tools).
[[ -f "$build/bin/AdbSource/trvCompanion.apk" ]] && expected+=(/usr/lib/textrove/AdbSource/trvCompanion.apk)
for path in "${expected[@]}"; do
  grep -qx "$path" "$work/contents" || fail "$path missing from the package"
done
# Test tools never ship.
if grep -E 'adb-sim|phone-sim|test_|trv_' "$work/contents"; then fail "test tools in the package"; fi

# Its control fields: version, libraries found by dpkg-shlibdeps, adb recommended.
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "Version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libqt6printsupport6 libssl3 libc6; do
  [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
[[ $(dpkg-deb -f "$deb" Recommends) == *adb* ]] || fail "adb not recommended"

# Debian's own checks: no errors (warnings are printed for the log).
lintian --fail-on error --suppress-tags-from-file /dev/null "$deb"

# Installed into a fresh root: the tool runs from there and tells its version,
# the manual renders, the installed metadata validates.
dpkg -x "$deb" "$work/root"
out=$(env -i HOME="$work" PATH=/usr/bin:/bin "$work/root/usr/bin/textrove-cli" --version)
[[ $out == "textrove-cli $version" ]] || fail "--version printed '$out'"
man_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$work/root/usr/share/man/man1/textrove-cli.1.gz" 2>&1 >/dev/null)
[[ -z $man_warnings ]] || fail "the manual has warnings: $man_warnings"
"$(dirname "$0")/check-metadata.sh" "$work/root/usr/share/applications/com.norvane.textrove.desktop" \
  "$work/root/usr/share/metainfo/com.norvane.textrove.metainfo.xml"
echo "package $(basename "$deb") checked"
