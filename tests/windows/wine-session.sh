# Sourced by the Windows test scripts: a Wine prefix of the test's own, made
# on first use and removed with its wineserver when the script ends.
#   wine_start           creates the prefix (and its server)
#   TARVONI_WINE_CLEANUP commands the script adds for its own end
wine_prefix=$(mktemp -d "${TMPDIR:-/tmp}/tarvoni-wine.XXXXXX")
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
  rm -rf "$wine_prefix"
}
trap wine_finish EXIT
trap 'exit 143' TERM INT
wine_start() {
  # wineboot makes the prefix; -i initialises it without asking anything.
  timeout 300 wine wineboot -i >/dev/null 2>&1 || { echo "wine: the prefix could not be made" >&2; exit 1; }
  wineserver -w 2>/dev/null || true
}
