#!/usr/bin/env bash
# Packs the finished build as a Debian package, checks what the package holds, unpacks it into a temporary
# root and starts both programs from there with a fresh home: the user's data folder must appear in that
# home and nothing may change below the unpacked tree. Exit 77 tells ctest the test was skipped.
# Arguments: the cpack command, the build folder, the program version.
set -euo pipefail
cpack="$1"
build="$2"
version="$3"

for tool in dpkg-deb dpkg; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing, so no Debian package can be built"; exit 77; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The package goes into the temporary folder, so that a package the user made in the build folder stays.
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    fail "cpack could not build the package"
fi
deb="$work/out/orbiter_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$work/out" >&2; fail "no $(basename "$deb")"; }

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
for path in /usr/bin/orbiter /usr/bin/orbiter-cli \
    /usr/share/orbiter/LANGUAGE/English.lng /usr/share/orbiter/LANGUAGE/English.bmp \
    /usr/share/orbiter/LANGUAGE/Italiano.lng /usr/share/orbiter/LANGUAGE/Italiano.bmp \
    /usr/share/orbiter/LANGUAGE/DefaultFlag.bmp \
    /usr/share/applications/orbiter.desktop /usr/share/icons/hicolor/scalable/apps/orbiter.svg \
    /usr/share/metainfo/example.orbiter.Orbiter.metainfo.xml \
    /usr/share/man/man1/orbiter.1.gz /usr/share/man/man1/orbiter-cli.1.gz \
    /usr/share/doc/orbiter/copyright /usr/share/doc/orbiter/changelog.gz; do
    grep -qxF "$path" "$work/contents" || fail "the package lacks $path"
done
# The stand-in update tool, the tests and the benchmarks are built beside the program but never shipped.
if grep -iE 'ethernet|update|/test_|bench' "$work/contents"; then
    fail "the package holds files it must not ship (above)"
fi
dpkg-deb -f "$deb" Version | grep -qxF "$version" || fail "the package version is not $version"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "the dependencies were not computed from the binaries"

root="$work/root"
dpkg-deb -x "$deb" "$root"
find "$root" -printf '%p %y %s %T@ %m\n' | sort >"$work/before"

export HOME="$work/home"
mkdir -p "$HOME" "$work/runtime"
chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
unset XDG_DATA_HOME XDG_CONFIG_HOME
export QT_QPA_PLATFORM=offscreen

[ "$("$root/usr/bin/orbiter-cli" --version)" = "orbiter-cli $version" ] || fail "orbiter-cli --version"
[ "$("$root/usr/bin/orbiter" --version)" = "orbiter $version" ] || fail "orbiter --version"

# The program runs until it is closed; it is stopped once its first start has laid out the data folder.
data="$HOME/.local/share/Orbiter"
"$root/usr/bin/orbiter" >"$work/orbiter.log" 2>&1 &
pid=$!
for _ in $(seq 100); do
    [ -d "$data/PROJECTS" ] && [ -d "$data/MASTER" ] && [ -d "$data/LANGUAGE" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null || { cat "$work/orbiter.log" >&2; fail "orbiter stopped on its own"; }
kill "$pid"
wait "$pid" || true
for folder in PROJECTS MASTER LANGUAGE; do
    [ -d "$data/$folder" ] || fail "the first start did not create $data/$folder"
done

find "$root" -printf '%p %y %s %T@ %m\n' | sort >"$work/after"
diff "$work/before" "$work/after" >&2 || fail "something was written below the unpacked tree"

if command -v lintian >/dev/null; then
    lintian --fail-on error "$deb" || fail "lintian reports errors"
else
    echo "lintian is not installed: the package was not linted"
fi
echo "package $(basename "$deb") checked"
