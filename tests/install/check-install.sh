#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the files the desktop needs; validates the
# launcher and the AppStream entry when desktop-file-validate and appstreamcli are there, and
# that the manual pages format without a warning when man is there.
set -euo pipefail
build=$1
app_id=$2
shift 2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

share=$prefix/share
expected=(
  "bin/vistrel" "bin/vistrel-cli"
  "share/applications/$app_id.desktop"
  "share/metainfo/$app_id.metainfo.xml"
  "share/mime/packages/vistrel-pcx.xml"
  "share/icons/hicolor/scalable/apps/$app_id.svg"
  "share/man/man1/vistrel.1.gz" "share/man/man1/vistrel-cli.1.gz"
  "share/bash-completion/completions/vistrel-cli"
  "share/doc/vistrel/copyright" "share/doc/vistrel/changelog.gz"
)
for size in "$@"; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
status=0
for file in "${expected[@]}"; do
  [ -s "$prefix/$file" ] || { echo "missing: $file"; status=1; }
done
for program in vistrel vistrel-cli; do
  [ -x "$prefix/bin/$program" ] || { echo "not executable: bin/$program"; status=1; }
done

desktop=$share/applications/$app_id.desktop
for type in image/jpeg image/png image/gif image/tiff image/bmp image/x-pcx image/webp image/avif image/heic image/heif image/jxl; do
  grep -q "^MimeType=.*$type;" "$desktop" || { echo "launcher lacks $type"; status=1; }
done
grep -qx "Icon=$app_id" "$desktop" || { echo "launcher names another icon"; status=1; }

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || status=1
else
  echo "desktop-file-validate not installed: launcher not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$share/metainfo/$app_id.metainfo.xml" || status=1
else
  echo "appstreamcli not installed: AppStream entry not validated"
fi
if command -v man >/dev/null; then
  for page in "$share"/man/man1/*.1.gz; do
    if ! warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) \
      || [ -n "$warnings" ]; then
      echo "$page does not format cleanly: $warnings"
      status=1
    fi
  done
else
  echo "man not installed: manual pages not checked"
fi
[ $status -eq 0 ] && echo "installed files complete"
exit $status
