#!/usr/bin/env bash
# Installs the two Debian packages into a fresh minimal Debian system and
# removes them again: the command line's package alone first, then the
# desktop program's. Says how many packages each pulls in, runs the
# programs there, checks that every file dpkg -L lists is present, and that
# removing both leaves none of them behind.
#   tools/check-debian-packages.sh [DEB_DIR]    (default: build-deb, as
#                                                tools/build-debian-packages.sh makes it)
# Needs root, debootstrap and the Debian mirror (MIRROR, default the one this
# machine's apt uses), and a few minutes; not part of the test command.
set -euo pipefail
cd "$(dirname "$0")/.."
debs=$(cd "${1:-build-deb}" && pwd)
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg --print-architecture)
cli_deb=$debs/tarvonidb-search_${version}_$arch.deb
gui_deb=$debs/tarvonidb_${version}_$arch.deb
for deb in "$cli_deb" "$gui_deb"; do
  [ -f "$deb" ] || { echo "no $deb: run tools/build-debian-packages.sh first" >&2; exit 1; }
done
[ "$(id -u)" -eq 0 ] || { echo "debootstrap and chroot need root" >&2; exit 1; }
tools/install-packages.sh debootstrap

suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
mirror=${MIRROR:-$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n1)}
mirror=${mirror:-http://deb.debian.org/debian}

root=$(mktemp -d "${TMPDIR:-/var/tmp}/tarvoni-root.XXXXXX")
cleanup() {
  umount "$root/proc" 2>/dev/null || true
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }
count() { in_root dpkg-query -W -f='${db:Status-Abbrev}\n' | grep -c '^ii'; }

echo "== debootstrap --variant=minbase $suite $mirror"
debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$root.log" 2>&1 ||
  { tail -n 20 "$root.log"; rm -f "$root.log"; echo "debootstrap failed" >&2; exit 1; }
rm -f "$root.log"
mount -t proc proc "$root/proc"
# No service starts inside the root.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"
cp /etc/resolv.conf "$root/etc/resolv.conf"
in_root apt-get update -qq
mkdir -p "$root/tmp/debs"
cp "$cli_deb" "$gui_deb" "$root/tmp/debs/"
base=$(count)
echo "minimal system: $base packages"

# Installs one package with apt's defaults (Recommends too) and says how
# many packages it pulled in besides itself, and how many it would without
# its recommendations.
install() {
  local deb=$1 before after bare
  before=$(count)
  bare=$(($(in_root apt-get install -s --no-install-recommends "/tmp/debs/$deb" | grep -c '^Inst ') - 1))
  if in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "/tmp/debs/$deb" >"$root/tmp/apt.log" 2>&1; then
    after=$(count)
    pass "apt-get install ./$deb: pulled in $((after - before - 1)) packages ($bare without Recommends)"
  else
    tail -n 20 "$root/tmp/apt.log"
    fail "apt-get install ./$deb"
  fi
}

# Every file that dpkg -L lists is there.
files_present() {
  local package=$1 missing=0 total=0 path
  in_root dpkg -L "$package" >"$root/tmp/$package.list"
  while read -r path; do
    total=$((total + 1))
    [ -e "$root$path" ] || { echo "  missing: $path"; missing=$((missing + 1)); }
  done <"$root/tmp/$package.list"
  if ((missing)); then fail "$package: $missing of $total paths in dpkg -L missing"; else pass "$package: all $total paths of dpkg -L present"; fi
}

run() {  # what, expected status, command...
  local what=$1 want=$2 out status=0
  shift 2
  out=$(in_root "$@" 2>&1) || status=$?
  if [ "$status" = "$want" ]; then
    pass "$what (status $status): $(head -n1 <<<"$out")"
  else
    fail "$what: status $status, wanted $want: $(head -n3 <<<"$out")"
  fi
}

echo "== the command line alone"
install "${cli_deb##*/}"
in_root dpkg-query -W -f='${Package}\n' | sort >"$root/tmp/after-cli.txt"
for gui in libgtk-3-0 libwxgtk3.2-1 libsdl2-2.0-0; do
  if grep -qx "$gui" "$root/tmp/after-cli.txt"; then fail "the command line pulled in $gui"; fi
done
files_present tarvonidb-search
run "tarvonidb-search --version" 0 tarvonidb-search --version
run "tarvonidb-search --gorvin lighthouse" 0 tarvonidb-search --gorvin lighthouse
run "tarvonidb-search --script \"Episode #101\"" 0 tarvonidb-search --script "Episode #101"
# libcurl (recommended) loads; the proxy on a closed loopback port keeps the
# request on this machine, so the check fails as it should without a network.
run "tarvonidb-search --check-update through a closed proxy" 1 \
  env http_proxy=http://127.0.0.1:9 https_proxy=http://127.0.0.1:9 tarvonidb-search --check-update

echo "== then the desktop program"
install "${gui_deb##*/}"
files_present tarvonidb
run "tarvonidb --version without a display" 0 tarvonidb --version
run "tarvonidb --help without a display" 0 tarvonidb --help
run "tarvonidb --no-such-option" 2 tarvonidb --no-such-option
ldd_out=$(in_root ldd /usr/bin/tarvonidb)
if grep -q 'not found' <<<"$ldd_out"; then fail "tarvonidb lacks libraries: $(grep 'not found' <<<"$ldd_out")"; fi
if grep -qiE 'sdl|curl' <<<"$ldd_out"; then fail "tarvonidb links SDL2 or libcurl"; else pass "tarvonidb starts without SDL2 and libcurl ($(wc -l <<<"$ldd_out") libraries)"; fi

echo "== both removed"
if in_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq tarvonidb tarvonidb-search >"$root/tmp/apt.log" 2>&1; then
  pass "apt-get remove tarvonidb tarvonidb-search"
else
  tail -n 20 "$root/tmp/apt.log"
  fail "apt-get remove"
fi
for package in tarvonidb-search tarvonidb; do
  status=$(in_root dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null || true)
  case $status in
  "" | "un "* | "pn "*) pass "$package is gone (no configuration files left)" ;;
  *) fail "$package is still '$status'" ;;
  esac
  left=0
  while read -r path; do
    [ -f "$root$path" ] && { echo "  left: $path"; left=$((left + 1)); }
  done <"$root/tmp/$package.list"
  ((left)) && fail "$package left $left files" || pass "$package left no files"
done
pulled=$(in_root apt-get autoremove -s | grep -c '^Remv ' || true)
echo "apt-get autoremove would now remove the $pulled packages they pulled in"

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
