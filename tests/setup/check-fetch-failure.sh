#!/usr/bin/env bash
# scripts/fetch-sqlcipher against a registry that refuses every connection
# (port 0 accepts none): it must exit non-zero, pass on npm's own error
# lines, say what to check, and leave nothing in its cache.
# Usage: check-fetch-failure.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
if ! command -v npm >/dev/null; then
  echo "npm is not installed: there is no fetch to check"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts" "$work/cmake"
cp "$source_dir/scripts/fetch-sqlcipher" "$work/scripts/"
cp "$source_dir/cmake/sqlcipher.pin" "$work/cmake/"

status=0
HOME="$work" npm_config_registry=http://127.0.0.1:0/ npm_config_fetch_retries=0 \
  npm_config_cache="$work/npm-cache" "$work/scripts/fetch-sqlcipher" \
  >"$work/out" 2>"$work/err" || status=$?

fail() {
  echo "$1"
  echo "--- what the script wrote to stderr:"
  cat "$work/err"
  exit 1
}
[[ $status -ne 0 ]] || fail "a failed fetch ended with status 0"
for expected in "npm could not fetch" "npm error code ECONNREFUSED" \
  "http://127.0.0.1:0/ can be reached" "certificate"; do
  grep -qF -- "$expected" "$work/err" || fail "\"$expected\" is not said"
done
[[ -z "$(ls -A "$work/.cache/npm")" ]] || fail "the failed fetch left files in .cache/npm"
echo "a failed fetch is told with npm's own words"
