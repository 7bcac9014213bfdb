#!/usr/bin/env bash
# Makes the Debian package of a build with cpack, as README says, and checks what it holds
# and that its dependencies were read off the programs (the Qt and C++ libraries they link, Qt's
# print library through the print module); and that a program in the unpacked package's bin
# folder finds the print module (PRINT_PROBE, the print module's test program, run from there).
# Usage: debian_package.sh BUILD_DIR PRINT_PROBE
set -uo pipefail
build=${1:?usage: debian_package.sh BUILD_DIR PRINT_PROBE}
print_probe=${2:?usage: debian_package.sh BUILD_DIR PRINT_PROBE}
out=$(mktemp -d -t quillet-deb.XXXXXX)
trap 'rm -rf "$out"' EXIT

failed=0
fail() {
    echo "FAILED: $*"
    failed=1
}

if ! log=$(cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" 2>&1); then
    echo "$log"
    echo "FAILED: cpack -G DEB"
    exit 1
fi
deb=$(find "$out" -maxdepth 1 -name 'quillet_*.deb' | head -n 1)
[ -n "$deb" ] || { echo "$log"; echo "FAILED: cpack made no quillet_*.deb"; exit 1; }

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for path in \
    ./usr/bin/quillet \
    ./usr/bin/quillet-tool \
    ./usr/share/man/man1/quillet.1 \
    ./usr/share/man/man1/quillet-tool.1 \
    ./usr/share/applications/quillet.desktop \
    ./usr/share/icons/hicolor/scalable/apps/quillet.svg \
    ./usr/share/icons/hicolor/48x48/apps/quillet.png \
    ./usr/share/mime/packages/quillet.xml \
    ./usr/share/icons/hicolor/scalable/mimetypes/application-x-quillet-glyphset.svg; do
    grep -qxF "$path" <<<"$contents" || fail "$(basename "$deb") lacks $path"
done

module=$(grep -xE '\./usr/lib(/[^/]+)?/quillet/quillet-print\.so' <<<"$contents")
if [ -n "$module" ]; then
    root=$out/root
    dpkg-deb -x "$deb" "$root"
    cp "$print_probe" "$root/usr/bin/print-probe"
    module=$root/${module#./}
    if ! log=$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/print-probe" \
        --gtest_filter=PrintModuleTest.ThePrintLibraryIsLoadedOnlyByTheFirstPrintCommand 2>&1) ||
        ! grep -qxF "print module loaded from $module" <<<"$log"; then
        echo "$log"
        fail "a program in the package's bin folder does not load $module"
    fi
else
    fail "$(basename "$deb") lacks the print module ./usr/lib/quillet/quillet-print.so"
fi

# Dependencies come from dpkg-shlibdeps: the libraries the programs link, with versions.
depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
for library in libc6 libstdc++6 libqt6widgets6 libqt6printsupport6; do
    grep -qxF "$library" <<<"$names" || fail "Depends lacks $library: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = quillet ] || fail "package name is not quillet"

[ $failed -eq 0 ] && echo "debian package: $(basename "$deb"), Depends: $depends"
exit $failed
