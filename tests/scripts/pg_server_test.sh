#!/usr/bin/env bash
# scripts/pg-server started in a folder under a private temporary folder (mode 0700, as mktemp makes
# it): the server starts, answers on the address it printed and stops, leaving nothing behind.
# Exit 77 (skipped) where PostgreSQL is not installed.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
ls /usr/lib/postgresql/*/bin/pg_ctl >/dev/null 2>&1 || exit 77

private=$(mktemp -d)
trap '"$root/scripts/pg-server" stop "$private/pg" >/dev/null 2>&1 || true; rm -rf "$private"' EXIT
[ "$(stat -c %a "$private")" = 700 ] || { echo "mktemp gave $(stat -c %a "$private")" >&2; exit 1; }

conn=$("$root/scripts/pg-server" start "$private/pg")
answer=$(psql "$conn" -Atc "select 6 * 7")
[ "$answer" = 42 ] || { echo "the server answered: $answer" >&2; exit 1; }

run=$(cat "$private/pg/run" 2>/dev/null || echo "$private/pg")
"$root/scripts/pg-server" stop "$private/pg"
! psql "$conn" -Atc "select 1" >/dev/null 2>&1 || { echo "the server still runs" >&2; exit 1; }
if [ "$run" != "$private/pg" ] && [ -e "$run" ]; then echo "$run left behind" >&2; exit 1; fi
echo ok
