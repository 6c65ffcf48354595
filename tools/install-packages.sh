#!/usr/bin/env bash
# Installs those of the Debian packages named that are not installed yet, with
# apt-get as root or through sudo; does nothing when all are there. When
# another package manager holds the lock (a desktop's automatic updater, say),
# it says so and waits for it, for TARVONI_APT_WAIT seconds at most (600).
#   tools/install-packages.sh PACKAGE...
set -euo pipefail
missing=()
for pkg in "$@"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
((${#missing[@]})) || exit 0
echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
wait_limit=${TARVONI_APT_WAIT:-600}
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

# Runs apt-get with the arguments given, again every 5 s while the only
# trouble is a lock that another process holds.
apt() {
  local deadline=$((SECONDS + wait_limit)) said=0 status
  while :; do
    status=0
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "$@" 2> "$errors" || status=$?
    if ((status == 0)); then
      cat "$errors" >&2
      return 0
    fi
    if ! grep -q 'Could not get lock\|Unable to acquire the dpkg frontend lock\|Unable to lock' "$errors" ||
       ((SECONDS >= deadline)); then
      cat "$errors" >&2
      ((said)) && echo "install-packages: gave up waiting after ${wait_limit} s" >&2
      return "$status"
    fi
    if ((!said)); then
      echo "install-packages: another package manager is at work, waiting for it (at most ${wait_limit} s):" >&2
      grep -m1 'held by\|Could not get lock' "$errors" | sed 's/^E: /  /' >&2 || true
      said=1
    fi
    sleep 5
  done
}
apt update -qq
apt install -y -qq --no-install-recommends "${missing[@]}"
