#!/usr/bin/env bash
# Installs the Debian packages Quillet needs: scripts/install-deps.sh run|test
#   run   what building and running the editor and quillet-tool need (run.sh)
#   test  that and everything the tests, fuzzing and benchmarks use (test.sh; the default)
# Skips what is installed; never asks a question. Works as root or through sudo.
set -euo pipefail

run_packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-translations-l10n libgl-dev
    fonts-ipafont-gothic fonts-dejavu-core
    help2man zlib1g-dev
)
test_packages=(
    googletest libgtest-dev libbenchmark-dev
    xvfb xauth xdotool x11-utils imagemagick desktop-file-utils shared-mime-info dpkg-dev openbox
    nasm fp-compiler gcc poppler-utils
    # the consumers of quillet-tool's tables, which the tests build with
    sdcc gcc-avr avr-libc binutils-avr as31 avra srecord iverilog ghdl python3 rustc
    clang libclang-rt-14-dev
    hyperfine valgrind
)

case "${1:-test}" in
run) packages=("${run_packages[@]}") ;;
test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
*)
    echo "usage: install-deps.sh run|test" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    sudo_cmd=(sudo -n)
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
