#!/usr/bin/env bash
# Builds the Windows programs from this tree with Debian's MinGW-w64.
#   tools/build-windows.sh [BUILD_DIR [CMAKE_OPTION...]]
# Installs the cross compiler and Wine when missing, fetches the Debian source
# packages of wxWidgets, SDL2 and curl with a sources list of its own (the
# system's apt configuration is left alone), builds them as static libraries
# into a cache outside the tree, and reuses that cache while the versions and
# the recipe below stay the same. Then configures and builds the project in
# BUILD_DIR (default build-windows).
#   TARVONI_WINDOWS_CACHE  cache folder (default ~/.cache/tarvoni-windows)
#   TARVONI_JOBS           jobs for the project build (default: nproc, at most 8)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build-windows}
shift || true

cache=${TARVONI_WINDOWS_CACHE:-$HOME/.cache/tarvoni-windows}
host=x86_64-w64-mingw32
jobs=${TARVONI_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}
depjobs=$(nproc)
# Bump when the way the libraries are built changes: the cache is rebuilt.
recipe=2

# --- Debian packages ---------------------------------------------------------
need=(g++-mingw-w64-x86-64 mingw-w64-tools wine wine64 libz-mingw-w64-dev fonts-wine nsis
      dpkg-dev cmake make pkgconf python3 zip unzip)
tools/install-packages.sh "${need[@]}"

# --- Source packages, through a sources list of our own -----------------------
mkdir -p "$cache/apt/lists/partial"
sources=$cache/apt/src.sources
{
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" && echo
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list
  fi
} > "$sources.new"
mv "$sources.new" "$sources"
apt_opts=(-o "Dir::Etc::SourceList=$sources" -o Dir::Etc::SourceParts=/dev/null
          -o "Dir::State::Lists=$cache/apt/lists" -o Dir::Cache="$cache/apt/cache"
          -o APT::Sandbox::User=root)
mkdir -p "$cache/apt/cache/archives/partial"
packages=(wxwidgets3.2 libsdl2 curl)

# The versions on offer; with no network, the ones already fetched.
versions=""
if apt-get "${apt_opts[@]}" -qq update 2>/dev/null; then
  for p in "${packages[@]}"; do
    v=$(apt-cache "${apt_opts[@]}" showsrc "$p" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1)
    [ -n "$v" ] || { echo "build-windows: no source package $p" >&2; exit 1; }
    versions+="$p=$v "
  done
elif [ -f "$cache/prefix/stamp" ]; then
  echo "build-windows: package lists not reachable, using the cached libraries" >&2
  versions=$(sed -n 's/^versions: //p' "$cache/prefix/stamp")
else
  echo "build-windows: cannot reach the package lists and there is no cache" >&2
  exit 1
fi
gccv=$($host-gcc-posix -dumpversion)
stamp="recipe: $recipe
gcc: $gccv
versions: $versions"

if [ ! -f "$cache/prefix/stamp" ] || [ "$(cat "$cache/prefix/stamp")" != "$stamp" ]; then
  echo "build-windows: building the static libraries into $cache/prefix"
  start=$SECONDS
  rm -rf "$cache/prefix" "$cache/work"
  mkdir -p "$cache/work" "$cache/prefix/lib"
  rm -rf "$cache/src" && mkdir -p "$cache/src" && cd "$cache/src"
  apt-get "${apt_opts[@]}" -qq source --download-only "${packages[@]}" >/dev/null
  for dsc in *.dsc; do dpkg-source --no-check -x "$dsc" >/dev/null; done
  wxsrc=$(ls -d "$cache"/src/wxwidgets3.2-*/)
  sdlsrc=$(ls -d "$cache"/src/libsdl2-*/)
  curlsrc=$(ls -d "$cache"/src/curl-*/)
  prefix=$cache/prefix
  # zlib: Debian's MinGW build, copied so that only the static archive exists.
  mkdir -p "$prefix/include"
  cp /usr/$host/include/zlib.h /usr/$host/include/zconf.h "$prefix/include/"
  cp /usr/$host/lib/libz.a "$prefix/lib/libz.a"

  # The libraries build with the project's own toolchain file, pointed at
  # the prefix they are installed into.
  tc=$root/cmake/mingw-w64-x86_64.cmake
  export TARVONI_WINDOWS_PREFIX=$prefix
  # wxWidgets builds beside SDL2 and then curl; each says when it starts and
  # ends, and where its log is while the build runs (the logs are removed with
  # the work folder once everything is built).
  say() { echo "build-windows: $*"; }
  (
    say "wxWidgets ${wxsrc#"$cache"/src/}: configure and make, log in $cache/work/wx/*.log"
    mkdir -p "$cache/work/wx" && cd "$cache/work/wx"
    "$wxsrc/configure" --prefix="$prefix" --host=$host --build=x86_64-pc-linux-gnu \
      CC=$host-gcc-posix CXX=$host-g++-posix \
      --with-msw --disable-shared --enable-unicode --disable-html --disable-htmlhelp \
      --disable-xrc --disable-aui --disable-stc --disable-richtext --disable-propgrid \
      --disable-ribbon --disable-webview --disable-mediactrl --without-opengl \
      --disable-sockets --disable-webrequest --disable-protocols --disable-url \
      --disable-fs_inet --disable-svg --with-zlib=sys --without-libpng --without-libjpeg \
      --without-libtiff --without-expat --without-liblzma --without-libcurl \
      --with-regex=builtin CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" > configure.log 2>&1
    make -j"$depjobs" > make.log 2>&1
    make install > install.log 2>&1
    say "wxWidgets built ($((SECONDS - start)) s)"
  ) &
  wxpid=$!
  (
    say "SDL2 ${sdlsrc#"$cache"/src/}: log in $cache/work/sdl.log"
    cmake -S "$sdlsrc" -B "$cache/work/sdl" -DCMAKE_TOOLCHAIN_FILE="$tc" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
      -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF > "$cache/work/sdl.log" 2>&1
    cmake --build "$cache/work/sdl" --parallel "$depjobs" >> "$cache/work/sdl.log" 2>&1
    cmake --install "$cache/work/sdl" >> "$cache/work/sdl.log" 2>&1
    say "SDL2 built ($((SECONDS - start)) s); curl ${curlsrc#"$cache"/src/}: log in $cache/work/curl.log"
    cmake -S "$curlsrc" -B "$cache/work/curl" -DCMAKE_TOOLCHAIN_FILE="$tc" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
      -DBUILD_SHARED_LIBS=OFF -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF \
      -DCURL_USE_SCHANNEL=ON -DCURL_USE_OPENSSL=OFF -DCURL_USE_LIBSSH2=OFF \
      -DUSE_LIBIDN2=OFF -DCURL_ZLIB=ON -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF \
      -DUSE_NGHTTP2=OFF -DCURL_DISABLE_LDAP=ON -DCURL_DISABLE_LDAPS=ON \
      -DENABLE_MANUAL=OFF -DZLIB_LIBRARY="$prefix/lib/libz.a" \
      -DZLIB_LIBRARY_RELEASE="$prefix/lib/libz.a" \
      -DZLIB_INCLUDE_DIR="$prefix/include" > "$cache/work/curl.log" 2>&1
    cmake --build "$cache/work/curl" --parallel "$depjobs" >> "$cache/work/curl.log" 2>&1
    cmake --install "$cache/work/curl" >> "$cache/work/curl.log" 2>&1
    say "curl built ($((SECONDS - start)) s)"
  ) &
  otherpid=$!
  ok=1
  wait $wxpid || { ok=0; echo "build-windows: wxWidgets failed, see $cache/work/wx/*.log" >&2; }
  wait $otherpid || { ok=0; echo "build-windows: SDL2 or curl failed, see $cache/work/*.log" >&2; }
  ((ok)) || exit 1
  # GoogleTest, from Debian's source, for the cross-built tests.
  say "GoogleTest from /usr/src/googletest: log in $cache/work/gtest.log"
  cmake -S /usr/src/googletest -B "$cache/work/gtest" -DCMAKE_TOOLCHAIN_FILE="$tc" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -Dgtest_disable_pthreads=OFF > "$cache/work/gtest.log" 2>&1
  cmake --build "$cache/work/gtest" --parallel "$depjobs" >> "$cache/work/gtest.log" 2>&1
  cmake --install "$cache/work/gtest" >> "$cache/work/gtest.log" 2>&1
  # nlohmann-json is header-only: the host's package serves.
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -r /usr/include/nlohmann "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
  rm -rf "$cache/work" "$cache/src"
  printf '%s\n' "$stamp" > "$prefix/stamp"
  echo "build-windows: libraries built in $((SECONDS - start)) s"
  cd "$root"
fi

# --- The project -------------------------------------------------------------
prefix=$cache/prefix
if [ ! -f "$build/CMakeCache.txt" ] || [ $# -gt 0 ]; then
  cmake -S . -B "$build" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DTARVONI_WINDOWS_PREFIX="$prefix" \
    -DwxWidgets_CONFIG_EXECUTABLE="$prefix/bin/wx-config" \
    -DZLIB_LIBRARY_RELEASE="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DCMAKE_BUILD_TYPE=Release -DTARVONI_BENCH=OFF "$@" >/dev/null
fi
cmake --build "$build" --parallel "$jobs"

# Each program must stand alone: it may import Windows' own DLLs only.
system_dlls=" kernel32 user32 gdi32 advapi32 shell32 ole32 oleaut32 comctl32 comdlg32 winspool
  winmm ws2_32 wldap32 crypt32 bcrypt secur32 iphlpapi setupapi imm32 version shlwapi uxtheme
  msvcrt rpcrt4 oleacc dinput8 normaliz cfgmgr32 hid dwmapi msimg32 usp10 winhttp "
for exe in "$build/app/tarvonidb.exe" "$build/cli/tarvonidb-search.exe"; do
  [ -f "$exe" ] || { echo "build-windows: $exe was not built" >&2; exit 1; }
  for dll in $($host-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z'); do
    name=${dll%.dll}
    name=${name%.drv}
    case " $(echo $system_dlls) " in
      *" $name "*) ;;
      *) case $name in api-ms-win-*) ;; *)
           echo "build-windows: $exe imports $dll, which Windows does not have" >&2; exit 1 ;;
         esac ;;
    esac
  done
done
echo "build-windows: $build/app/tarvonidb.exe and $build/cli/tarvonidb-search.exe"
