#!/usr/bin/env bash
# Checks a built Debian package: lintian finds no error; the package unpacked
# into a temporary root runs from there (every program answers --version, the
# compiler compiles the example, the transfer utility downloads the image into
# the virtual terminal), finding its data and libraries through the installed
# layout alone; every manual page renders without warnings; the AppStream
# metadata validates.
#   scripts/package-check.sh PACKAGE.deb
set -euo pipefail
deb=${1:?usage: scripts/package-check.sh PACKAGE.deb}
[ -f "$deb" ] || { echo "package-check: no package $deb" >&2; exit 2; }

fail() { echo "package-check: $*" >&2; exit 1; }

echo "package-check: lintian"
# Warnings stay visible; errors fail. (lintian will not run as root unless told.)
lintian --allow-root --fail-on error --no-tag-display-limit "$deb"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root/tree"
bin=$root/tree/usr/bin
work=$root/work
mkdir -p "$work/config"
# Only the unpacked programs and the system's own are on the path; no display,
# and settings go to a folder of their own.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$bin:/usr/bin:/bin" \
    XDG_CONFIG_HOME="$work/config" TMPDIR="$work" "$@"
}

version=$(dpkg-deb -f "$deb" Version)
for program in tarvo tarvocomp tarvoxfer tarvoterm vernelinfo; do
  line=$(run "$bin/$program" --version) || fail "$program --version failed"
  [ "$line" = "$program $version" ] || fail "$program --version said '$line'"
done
echo "package-check: every program answers --version ($version)"

run "$bin/vernelinfo" English >/dev/null || fail "vernelinfo does not find libvernel.so"
cp "$root/tree/usr/share/tarvo/examples/hello.scr" "$work/"
run "$bin/tarvo" --check "$work/hello.scr" || fail "tarvo --check refused the example"
run "$bin/tarvocomp" --batch "$work/hello.scr" >"$work/compile.log" ||
  { cat "$work/compile.log"; fail "tarvocomp --batch failed"; }
[ -s "$work/hello.hex" ] || fail "tarvocomp wrote no image"
run timeout 120 "$bin/tarvoxfer" "$work/hello.hex" -Pvirtual -C >"$work/transfer.log" ||
  { cat "$work/transfer.log"; fail "tarvoxfer -Pvirtual failed"; }
echo "package-check: compiled the example and downloaded it into the virtual terminal"

for program in tarvo tarvocomp tarvoxfer tarvoterm vernelinfo; do
  page=$root/tree/usr/share/man/man1/$program.1.gz
  [ -f "$page" ] || fail "no manual page for $program"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$program.1: $warnings"
done
echo "package-check: every manual page renders without warnings"

appstreamcli validate --no-net "$root"/tree/usr/share/metainfo/*.metainfo.xml
echo "package-check: all good"
