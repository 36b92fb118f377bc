#!/usr/bin/env bash
# make web-test: plays build/web in headless Chromium (play.mjs). Its npm packages are installed in
# build/web-tools, outside the source tree, as package-lock.json pins them.
set -euo pipefail

cd "$(dirname "$0")/../../.."
tools=build/web-tools
mkdir -p "$tools"
cp tools/web/test/package.json tools/web/test/package-lock.json tools/web/test/play.mjs "$tools/"
(cd "$tools" && npm ci --no-audit --no-fund --silent)
node "$tools/play.mjs" build/web build/web-test
