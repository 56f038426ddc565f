#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Installs what is missing, builds, and starts the app.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/pelmora-ccache}"
cmake --preset default >/dev/null
cmake --build --preset default
exec ./build/apps/pelmora-remote/pelmora-remote --demo "$@"
