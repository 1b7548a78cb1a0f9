#!/bin/sh
# validate-metainfo.sh FILE: AppStream's validator on FILE, failing on its errors only. Its
# warnings ask for more than the program has (AppStream 1.0 warns that no homepage is named, and
# there is none), and they differ between AppStream versions; an error is a real fault.
out=$(appstreamcli validate --no-net "$1" 2>&1)
rc=$?
printf '%s\n' "$out"
[ "$rc" -eq 0 ] && exit 0
# A failed validation that names no error failed on warnings alone; anything else fails.
printf '%s\n' "$out" | grep -q '^E:' && exit 1
printf '%s\n' "$out" | grep -q 'Validation failed: warnings' && exit 0
exit 1
