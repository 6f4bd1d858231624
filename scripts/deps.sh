#!/usr/bin/env bash
# Installs the Debian packages HNX-Config3 needs to build, test and run, when they are missing.
# Usage: scripts/deps.sh [run|test]   (sourced by run.sh and test.sh)
set -euo pipefail

hnx_packages=(g++ cmake make pkg-config qt6-base-dev qt6-serialport-dev libgtest-dev libgmock-dev
              libbenchmark-dev libsimpleini-dev
              python3 srecord # python3: the tests read saved configuration files with configparser;
                              # srecord: srec_cat reads the saved memory dumps back
              qt6-charts-dev libqt6opengl6-dev) # the statistics window's load-history plot; Qt6Charts'
                                                # CMake files need Qt6OpenGL's, which Debian 12 forgets
# zlib1g-dev: packs the support bundle's zip; unzip: the tests list the bundle with it
hnx_packages+=(zlib1g-dev unzip)
# gpsd, gpsd-clients (gpspipe): a real client of the shared data in the tests, on loopback
hnx_packages+=(gpsd gpsd-clients)
# The window's translations: lupdate/lrelease at build time, and Qt's own German texts
hnx_packages+=(qt6-l10n-tools qt6-tools-dev qt6-translations-l10n)

hnx_missing() {
    local p
    for p in "${hnx_packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
    done
}

hnx_install_deps() {
    local missing
    missing=$(hnx_missing | tr '\n' ' ')
    [ -z "${missing// /}" ] && return 0
    echo "Installing missing Debian packages: $missing"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
            sudo="sudo"
        else
            echo "These packages are missing and I cannot install them without root. Run:" >&2
            echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends $missing" >&2
            exit 1
        fi
    fi
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -q || true
    if ! $sudo apt-get install -y -q --no-install-recommends $missing; then
        echo "Installing failed. Run by hand:" >&2
        echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends $missing" >&2
        exit 1
    fi
}

# Compiles through ccache when the machine has it (it is not required). Paths are taken
# relative to the checkout, so another checkout of the same sources reuses the cache.
if command -v ccache >/dev/null 2>&1 && [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ]; then
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
    export CCACHE_NOHASHDIR=1
fi

# scripts/package.sh adds these: it builds the .deb (dpkg-dev; help2man for the manual pages)
# and checks it (lintian, appstream, desktop-file-utils, file).
hnx_packaging_packages=(dpkg-dev help2man lintian appstream desktop-file-utils file)

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    hnx_install_deps
fi
