#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo validate (pedantic, without
# the network: screenshots and homepage are checked for form only).
# Usage: check-metadata.sh DESKTOP_FILE METAINFO_FILE
set -euo pipefail
desktop-file-validate "$1"
appstreamcli validate --pedantic --no-net --explain "$2"
# Pedantic hints do not fail appstreamcli; here they do.
if appstreamcli validate --pedantic --no-net "$2" | grep -E '^[EWIP]:'; then
  echo "metainfo has validation hints" >&2
  exit 1
fi
