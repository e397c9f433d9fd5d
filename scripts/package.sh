#!/usr/bin/env bash
# Makes the Debian package (vistrel_VERSION_ARCH.deb) and checks it with lintian, whose errors fail.
#   scripts/package.sh            release build of the programs alone in build-package, with Debian's
#                                 hardening flags and the interface language following the locale
#   scripts/package.sh BUILD_DIR  packages a build that is configured already (as the tests' build)
# Needs dpkg-dev and file (dependencies from the linked libraries); lintian for the check.
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in dpkg-shlibdeps dpkg-parsechangelog file gzip; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: install dpkg-dev and file" >&2; exit 1; }
done

build=${1:-build-package}
if [ $# -eq 0 ]; then
  # Debian's flags choose the optimisation (-O2, as in the tested builds); no debug information,
  # since the package is stripped.
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g
  CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
  LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
  export CXXFLAGS LDFLAGS
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
    -DBUILD_TESTING=OFF -DVISTREL_BENCH=OFF -DVISTREL_LANGUAGE=auto
fi
cmake --build "$build" -j"$(nproc)"
rm -f "$build"/vistrel_*.deb
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/vistrel_*.deb)

version=$(dpkg-deb --field "$deb" Version)
if [ "$(dpkg-parsechangelog -l data/debian/changelog -S Version)" != "$version" ]; then
  echo "data/debian/changelog has no entry for version $version at its top" >&2
  exit 1
fi
if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb"
else
  echo "lintian is not installed: the package is not checked"
fi
echo "package: $deb"
