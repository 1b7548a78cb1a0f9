#!/usr/bin/env bash
# Checks the Debian package in the build folder: it holds the reminder (also as `dazuvuz`) with
# its menu entry, icons, manual page and Readme, and nothing of Setup; lintian finds no error, no
# warning and no hardening tag.
set -euo pipefail
build=${1:-build}
shopt -s nullglob
debs=("$build"/dazuvuz_*.deb)
if [[ ${#debs[@]} -ne 1 ]]; then
  echo "error: expected one package in $build, found ${#debs[@]}" >&2
  exit 1
fi
deb=${debs[0]}

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
failed=0
for file in ./usr/bin/Dazuvuz.exe ./usr/share/applications/net.ruvello.Dazuvuz.desktop \
  ./usr/share/icons/hicolor/48x48/apps/net.ruvello.Dazuvuz.png \
  ./usr/share/icons/hicolor/scalable/apps/net.ruvello.Dazuvuz.svg \
  ./usr/share/man/man1/Dazuvuz.exe.1.gz ./usr/share/doc/dazuvuz/Readme.txt \
  ./usr/share/metainfo/net.ruvello.Dazuvuz.metainfo.xml; do
  if ! grep -qxF "$file" <<<"$contents"; then
    echo "error: $deb lacks $file" >&2
    failed=1
  fi
done
# The lower-case command and its manual page are the program's own under a second name: links,
# so that both open the same store (a copy would keep one of its own).
listing=$(dpkg-deb -c "$deb")
for link in './usr/bin/dazuvuz -> Dazuvuz.exe' './usr/share/man/man1/dazuvuz.1.gz -> Dazuvuz.exe.1.gz'; do
  if ! grep -q "^l.* ${link}\$" <<<"$listing"; then
    echo "error: $deb lacks the link ${link}" >&2
    failed=1
  fi
done
# The package, its manual page, changelog and AppStream data name one version.
version=$(dpkg-deb -f "$deb" Version)
packaged() { dpkg-deb --fsys-tarfile "$deb" | tar -xOf - "$1"; }
for named in "man page|$(packaged ./usr/share/man/man1/Dazuvuz.exe.1.gz | gzip -dc | head -n1)|\"Dazuvuz $version\"" \
  "changelog|$(packaged ./usr/share/doc/dazuvuz/changelog.gz | gzip -dc | head -n1)|($version)" \
  "AppStream data|$(packaged ./usr/share/metainfo/net.ruvello.Dazuvuz.metainfo.xml | grep -m1 '<release ')|version=\"$version\""; do
  IFS='|' read -r what line expected <<<"$named"
  if [[ $line != *"$expected"* ]]; then
    echo "error: the package is $version, its $what says: $line" >&2
    failed=1
  fi
done
if grep -i 'setup' <<<"$contents" >&2; then
  echo "error: $deb holds Setup, which cannot install from there" >&2
  failed=1
fi

report=$(lintian --display-info --fail-on error,warning "$deb" 2>/dev/null) || {
  echo "$report" >&2
  echo "error: lintian reports errors or warnings" >&2
  failed=1
}
if grep -E '^[EWIP]: .*hardening-' <<<"$report" >&2; then
  echo "error: lintian reports missing hardening" >&2
  failed=1
fi
[[ -z "$report" ]] || echo "$report"
[[ $failed -eq 0 ]] && echo "$deb: contents and lintian checked"
exit $failed
