#!/bin/sh
# A backup killed at its rename leaves "<name>.tullo.tmp-<pid>" in the backups
# folder. The next start removes it, with one log line, once its writer is gone;
# the temporary file of a writer still running (this shell) stays, and so does
# everything else in the folder, which the player may share with other programs.
# usage: start_removes_backup_leftovers.sh CRISPORA WORK_DIR
set -eu
game=$1
work=$2
backups=$work/backups
rm -rf "$work"
mkdir -p "$backups"
sh -c 'exit 0' &
gone=$!
wait "$gone"
for name in "b.tullo.tmp-$gone" "b (2).tullo.tmp-$$" "b.tullo" "notes.txt.tmp-$gone" "c.tullo.tmp-${gone}x"; do
  printf 'x' >"$backups/$name"
done
ln -s b.tullo "$backups/d.tullo.tmp-$gone"

"$game" --headless --frames 1 --log --data-dir "$work/data" --backup-dir "$backups" 2>"$work/log"

left=$(cd "$backups" && ls -A | LC_ALL=C sort | tr '\n' '|')
kept="b (2).tullo.tmp-$$|b.tullo|c.tullo.tmp-${gone}x|d.tullo.tmp-$gone|notes.txt.tmp-$gone|"
if [ "$left" != "$kept" ]; then
  echo "the backups folder holds: $left"
  echo "it should hold:           $kept"
  exit 1
fi
said=$(grep -F "cut short" "$work/log" || true)
if [ "$(printf '%s\n' "$said" | grep -c .)" != 1 ] || ! printf '%s' "$said" | grep -qF "b.tullo.tmp-$gone"; then
  echo "the log should say once that b.tullo.tmp-$gone was removed; it says:"
  printf '%s\n' "$said"
  exit 1
fi
