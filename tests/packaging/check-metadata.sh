#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo validate (pedantic, without
# the network: screenshots and homepage are checked for form only).
# Usage: check-metadata.sh DESKTOP_FILE METAINFO_FILE [SCREENSHOT_DIR]
# With SCREENSHOT_DIR, every screenshot the metainfo names must be there: the
# pictures published at those addresses are the ones kept in the repository.
set -euo pipefail
desktop-file-validate "$1"
appstreamcli validate --pedantic --no-net --explain "$2"
# Pedantic hints do not fail appstreamcli; here they do.
if appstreamcli validate --pedantic --no-net "$2" | grep -E '^[EWIP]:'; then
  echo "metainfo has validation hints" >&2
  exit 1
fi
if [[ -n ${3:-} ]]; then
  images=$(grep -o '<image>[^<]*</image>' "$2" | sed 's|.*/\([^/<]*\)</image>|\1|')
  [[ -n $images ]] || { echo "metainfo names no screenshots" >&2; exit 1; }
  for image in $images; do
    [[ -f "$3/$image" ]] || { echo "screenshot $image is not in $3" >&2; exit 1; }
  done
fi
