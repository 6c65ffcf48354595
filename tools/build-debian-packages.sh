#!/usr/bin/env bash
# Builds the two Debian packages, tarvonidb-search and tarvonidb, from the
# debian/ source tree with dpkg-buildpackage, and checks them with lintian
# (no errors, no warnings). Installs what the packaging needs (debhelper,
# lintian and the build dependencies) when it is missing.
#   tools/build-debian-packages.sh [OUT_DIR]     (default: build-deb)
# dpkg-buildpackage writes its results beside the source tree, so it runs on
# a copy of this tree (committed and uncommitted files, nothing ignored) in
# a scratch folder; the packages end up in OUT_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mkdir -p "${1:-build-deb}" && cd "${1:-build-deb}" && pwd)

tools/install-packages.sh dpkg-dev debhelper fakeroot lintian
# Build-Depends as dpkg-checkbuilddeps finds them unmet, versions dropped.
unmet=$(dpkg-checkbuilddeps 2>&1 | sed -n 's/.*Unmet build dependencies: //p' | sed 's/([^)]*)//g; s/|[^ ]*//g') || true
# shellcheck disable=SC2086
[ -z "$unmet" ] || tools/install-packages.sh $unmet

version=$(dpkg-parsechangelog -S Version)
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvoni-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
tree=$work/tarvonidb-$version
mkdir "$tree"
git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' f; do
  [ -e "$f" ] && printf '%s\0' "$f"
done | tar -c --null -T - | tar -x -C "$tree"

(cd "$tree" && DEB_BUILD_OPTIONS="parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -b -us -uc) \
  >"$work/build.log" 2>&1 || { tail -n 60 "$work/build.log" >&2; echo "dpkg-buildpackage failed" >&2; exit 1; }

rm -f "$out"/tarvonidb*_"$version"_*
mv "$work"/*.deb "$work"/*.buildinfo "$work"/*.changes "$out"/
ls "$out"/*.deb
for deb in "$out"/tarvonidb-search_"$version"_*.deb "$out"/tarvonidb_"$version"_*.deb; do
  echo "${deb##*/}:"
  dpkg-deb -f "$deb" Depends Recommends Suggests | sed 's/^/  /'
done

# Errors and warnings fail; the lower levels are shown for what they are.
changes=("$out"/tarvonidb_"$version"_*.changes)
if lintian --fail-on error,warning --display-info "${changes[0]}"; then
  echo "lintian: no errors, no warnings"
else
  echo "lintian found errors or warnings" >&2
  exit 1
fi
