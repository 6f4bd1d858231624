#!/usr/bin/env bash
# Builds the Debian package hnxconfig3_<version>_<arch>.deb into the checkout's root and checks
# it: every program answers --version from an unpacked copy, lintian finds no error (its
# warnings are printed), the desktop entry and the AppStream data validate.
#
# HNX_PKG_BUILD=DIR builds in DIR. The default, build-pkg, is a Release build with Debian's
# hardening flags (dpkg-buildflags). CI passes the `build` directory that scripts/test.sh has
# just made (RelWithDebInfo: the same optimised code; the package's copies are stripped), so
# that only the manual pages are made here.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps.sh"
hnx_packages+=("${hnx_packaging_packages[@]}")
hnx_install_deps

build=${HNX_PKG_BUILD:-$root/build-pkg}
case $build in /*) ;; *) build="$root/$build" ;; esac
jobs=$(nproc 2>/dev/null || echo 2)
t0=$SECONDS
phase() { printf '=== %s (%d s)\n' "$1" $((SECONDS - t0)); }

phase "configure $build"
if [ -f "$build/CMakeCache.txt" ]; then
    # An existing build keeps its type and flags; it only gains the manual pages.
    cmake -S "$root" -B "$build" -DHNX_MAN_PAGES=ON >/dev/null
else
    # Debian's defaults, and symbols bound at start (lintian asks for it).
    export DEB_BUILD_MAINT_OPTIONS=hardening=+bindnow
    CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
    LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
        cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DHNX_BUILD_TESTS=OFF \
              -DHNX_BUILD_BENCH=OFF -DHNX_MAN_PAGES=ON >/dev/null
fi

phase "build"
cmake --build "$build" -j"$jobs" --target hnxconfig3 hnxctl hnxsim hnx_man_pages hnx_package_docs hnx_settings_doc

phase "cpack"
out="$build/cpack"
rm -rf "$out"
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
debs=("$out"/hnxconfig3_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "cpack made no single package" >&2; exit 1; }
deb="$root/$(basename "${debs[0]}")"
cp "${debs[0]}" "$deb"
dpkg-deb --field "$deb" Package Version Architecture Installed-Size Depends
echo "size: $(stat -c %s "$deb") bytes ($(du -h "$deb" | cut -f1))"

phase "unpacked copy"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg -x "$deb" "$scratch"
version=$(dpkg-deb --field "$deb" Version)
fail=0
for prog in hnxconfig3 hnxctl hnxsim; do
    exe="$scratch/usr/bin/$prog"
    # No display and no help from the build tree: a plain binary on its own.
    got=$(env -u DISPLAY -u WAYLAND_DISPLAY -u LD_LIBRARY_PATH "$exe" --version 2>&1) || true
    if [ "$got" = "$prog $version" ]; then echo "ok: $got"; else
        echo "FAILED: $prog --version said '$got', not '$prog $version'" >&2; fail=1; fi
    file -b "$exe" | grep -q ', stripped' || { echo "FAILED: $prog is not stripped" >&2; fail=1; }
    [ -f "$scratch/usr/share/man/man1/$prog.1.gz" ] || { echo "FAILED: no manual page of $prog" >&2; fail=1; }
done
# The statistics window's plot, loaded at run time from beside the program's folder.
plot=$(find "$scratch/usr/lib" -path '*/hnxconfig3/plugins/hnxconfig3-plot.so' 2>/dev/null | head -1)
if [ -n "$plot" ]; then
    file -b "$plot" | grep -q ', stripped' || { echo "FAILED: the plot module is not stripped" >&2; fail=1; }
    ! ldd "$plot" | grep -q 'not found' || { echo "FAILED: the plot module misses a library" >&2; fail=1; }
else
    echo "FAILED: the plot module hnxconfig3-plot.so is not in the package" >&2; fail=1
fi
for section in "EXIT STATUS" ENVIRONMENT FILES EXAMPLES; do
    zcat "$scratch/usr/share/man/man1/hnxctl.1.gz" | grep -q "^\.SH \"\?$section" ||
        { echo "FAILED: the hnxctl manual page has no $section" >&2; fail=1; }
done
for f in usr/share/applications/com.keelworks.hnxconfig3.desktop \
         usr/share/icons/hicolor/scalable/apps/com.keelworks.hnxconfig3.svg \
         usr/share/metainfo/com.keelworks.hnxconfig3.metainfo.xml \
         usr/share/mime/packages/hnxconfig3.xml \
         usr/share/doc/hnxconfig3/copyright usr/share/doc/hnxconfig3/changelog.gz \
         usr/share/doc/hnxconfig3/settings.md usr/share/bash-completion/completions/hnxctl; do
    [ -f "$scratch/$f" ] || { echo "FAILED: /$f is not in the package" >&2; fail=1; }
done

phase "desktop entry and AppStream data"
desktop-file-validate "$scratch/usr/share/applications/com.keelworks.hnxconfig3.desktop" || fail=1
appstreamcli validate --no-net "$scratch/usr/share/metainfo/com.keelworks.hnxconfig3.metainfo.xml" || fail=1

phase "lintian"
lintian --fail-on error "$deb" || { echo "FAILED: lintian found errors" >&2; fail=1; }

phase "done"
[ $fail -eq 0 ] || exit 1
echo "package: $deb"
