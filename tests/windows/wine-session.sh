# Sourced by the Windows test scripts: a Wine prefix of the test's own, made
# on first use and removed with its wineserver when the script ends.
#   wine_start           creates the prefix (and its server)
#   wine_work            a folder beside the prefix for the script's own files,
#                        removed with it
#   TARVONI_WINE_CLEANUP commands the script adds for its own end
for need in wine:wine wineserver:wine timeout:coreutils; do
  command -v "${need%%:*}" >/dev/null || {
    echo "${need%%:*} is missing: it comes with the Debian package ${need#*:}, which tools/build-windows.sh installs" >&2
    exit 1
  }
done
wine_work=$(mktemp -d "${TMPDIR:-/tmp}/tarvoni-wine.XXXXXX")
wine_prefix=$wine_work/prefix
export WINEPREFIX=$wine_prefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="winealsa.drv=d;mscoree=;mshtml="
# Wine turns the Unix arguments into Windows' wide ones by the locale's
# character set: UTF-8, as the Linux program reads them.
export LC_ALL=C.UTF-8
TARVONI_WINE_CLEANUP=${TARVONI_WINE_CLEANUP:-}
wine_finish() {
  eval "$TARVONI_WINE_CLEANUP"
  WINEPREFIX=$wine_prefix wineserver -k 2>/dev/null
  WINEPREFIX=$wine_prefix wineserver -w 2>/dev/null
  rm -rf "$wine_work"
}
trap wine_finish EXIT
trap 'exit 143' TERM INT
wine_start() {
  # wineboot makes the prefix; -i initialises it without asking anything.
  if ! timeout 300 wine wineboot -i > "$wine_work/wineboot.log" 2>&1; then
    echo "wine: the prefix $wine_prefix could not be made; wineboot said:" >&2
    tail -n 20 "$wine_work/wineboot.log" >&2
    exit 1
  fi
  wineserver -w 2>/dev/null || true
}
