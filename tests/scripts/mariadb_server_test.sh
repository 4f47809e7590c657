#!/usr/bin/env bash
# scripts/mariadb-server started in a folder under a private temporary folder (mode 0700, as mktemp
# makes it): the server starts, takes the login it printed and stops, leaving nothing behind.
# Exit 77 (skipped) where MariaDB is not installed.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
command -v mariadbd >/dev/null || [ -x /usr/sbin/mariadbd ] || exit 77

private=$(mktemp -d)
trap '"$root/scripts/mariadb-server" stop "$private/my" >/dev/null 2>&1 || true; rm -rf "$private"' EXIT
[ "$(stat -c %a "$private")" = 700 ] || { echo "mktemp gave $(stat -c %a "$private")" >&2; exit 1; }

read -r address database user password < <("$root/scripts/mariadb-server" start "$private/my")
[ -n "$password" ] || { echo "the server did not start" >&2; exit 1; }
answer=$(mariadb --no-defaults -h "${address%:*}" -P "${address#*:}" -u "$user" -p"$password" "$database" -N -e "select 6 * 7")
[ "$answer" = 42 ] || { echo "login answered: $answer" >&2; exit 1; }

run=$(cat "$private/my/run" 2>/dev/null || echo "$private/my")
"$root/scripts/mariadb-server" stop "$private/my"
! pgrep -F "$run/mysqld.pid" >/dev/null 2>&1 || { echo "the server still runs" >&2; exit 1; }
if [ "$run" != "$private/my" ] && [ -e "$run" ]; then echo "$run left behind" >&2; exit 1; fi
echo ok
