#!/usr/bin/env bash
# The Debian package: builds it with CPack from the build tree, has lintian
# check it (no error, no warning), unpacks it into a scratch root (no dpkg -i on
# the developer's machine), checks the installed layout, the documents Debian
# asks for and the package's dependencies, then starts the unpacked program
# through its command link under Xvfb and waits for the splash window. Last,
# `cmake --install` into a scratch prefix carries the same documents, with the
# command in bin/.
# Arguments: the cpack command, the build directory, the source directory, the
# cmake command.
source "$(dirname "$0")/session.sh"
cpack=$1 build=$2 source=$3 cmake=$4

# Packaging work and the .deb stay in the scratch directory, out of the build tree.
"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$E2E_TMP/package" >"$E2E_TMP/cpack.log" 2>&1 \
    || { cat "$E2E_TMP/cpack.log" >&2; e2e_fail "cpack failed"; }
debs=("$E2E_TMP"/package/zorblat_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || e2e_fail "expected one zorblat_*.deb, found: ${debs[*]}"
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = zorblat ] || e2e_fail "package name is not zorblat"
# A game's command is in /usr/games, and the section says so (see the layout below).
[ "$(dpkg-deb -f "$deb" Section)" = games ] || e2e_fail "section is '$(dpkg-deb -f "$deb" Section)', not games"
version=$(dpkg-deb -f "$deb" Version)
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
# The package that holds a library file, by whichever of its names dpkg
# knows it: /lib is /usr/lib, and Debian 12 lists libc6's files under /lib,
# Debian 13 under /usr/lib; a link by its own name or its target's.
library_owner() {
    local path=$1 name
    for name in "$path" "$(readlink -f "$path")" "/usr${path#/usr}" "${path#/usr}"; do
        dpkg -S "$name" 2>/dev/null | head -n 1 | cut -d: -f1 && return 0
    done
    return 1
}
# The packages of the building system that hold the shared libraries a file
# links (its NEEDED entries, where the loader finds them): the names Debian
# gives them on this release (libgtk-3-0 on Debian 12, libgtk-3-0t64 on 13).
linked_packages() {
    local file=$1 name arrow path rest
    local -A found=()
    while read -r name arrow path rest; do
        [ "$arrow" = "=>" ] && found[$name]=$path
    done < <(ldd "$file")
    for name in $(objdump -p "$file" | awk '$1 == "NEEDED" { print $2 }'); do
        [[ ${found[$name]:-} == /* ]] || e2e_fail "$file links $name, which the loader does not find"
        library_owner "${found[$name]}" || e2e_fail "no package holds ${found[$name]}, which $file links"
    done | sort -u
}
# Whether a list of dependencies names the package (a name, not a pattern:
# libstdc++6).
has_package() { [[ $2 =~ (^|, )"$1"( |,|$) ]]; }
program_packages=$(linked_packages "$build/zorblat")
[[ $program_packages == *libqt6widgets6* ]] || e2e_fail "the program links no Qt Widgets library: '$program_packages'"
for package in $program_packages; do
    has_package "$package" "$depends" || e2e_fail "Depends lacks $package, which the program links: '$depends'"
done
# GTK 3, GTK 4 and libadwaita are what the box modules need, which the program
# does without: they are recommended, never required, so that other desktops
# need not install them. Each module built, with the packages of the libraries
# it links that the program does not.
[[ $depends != *gtk* && $depends != *adwaita* ]] || e2e_fail "Depends requires GTK or libadwaita: '$depends'"
modules=()
for module in zorblat-gtkbox.so zorblat-adwbox.so; do
    [ -f "$build/$module" ] || continue
    modules+=("$module")
    for package in $(comm -13 <(echo "$program_packages") <(linked_packages "$build/$module")); do
        has_package "$package" "$recommends" || e2e_fail "Recommends lacks $package, which $module needs: '$recommends'"
        ! has_package "$package" "$depends" || e2e_fail "Depends requires $package, which only $module needs: '$depends'"
    done
done

# Debian's checker, with the info tags too: any error or warning fails, and so
# does an override in the package's overrides file that no longer matches.
lintian --display-info --show-overrides "$deb" >"$E2E_TMP/lintian.log" 2>&1 \
    || { cat "$E2E_TMP/lintian.log" >&2; e2e_fail "lintian failed"; }
if grep -E '^[EW]: |unused-override|mismatched-override' "$E2E_TMP/lintian.log" >&2; then
    e2e_fail "lintian reports the errors, warnings or stale overrides above"
fi
echo "lintian:" && sed 's/^/  /' "$E2E_TMP/lintian.log"

root=$E2E_TMP/root
dpkg-deb -x "$deb" "$root"
usr=$root/usr

for file in lib/zorblat/credits.txt \
            share/applications/org.zorblat.Zorblat.desktop \
            share/metainfo/org.zorblat.Zorblat.metainfo.xml \
            share/icons/hicolor/32x32/apps/org.zorblat.Zorblat.png \
            share/icons/hicolor/scalable/apps/org.zorblat.Zorblat.svg \
            share/doc/zorblat/copyright \
            share/doc/zorblat/changelog.gz \
            share/man/man6/zorblat.6.gz \
            share/lintian/overrides/zorblat; do
    [ -f "$usr/$file" ] || e2e_fail "missing /usr/$file"
done
[ -f "$usr/lib/zorblat/zorblat" ] && [ -x "$usr/lib/zorblat/zorblat" ] || e2e_fail "no program at /usr/lib/zorblat/zorblat"
# The program's folder holds the program, its credits and the box modules
# built, nothing else (no stand-in module of the tests).
expected=$(printf '%s\n' zorblat credits.txt "${modules[@]}" | sort)
held=$(ls -A "$usr/lib/zorblat" | sort)
[ "$held" = "$expected" ] || e2e_fail "/usr/lib/zorblat holds '$(echo $held)', not '$(echo $expected)'"
cmp -s "$source/assets/credits.txt" "$usr/lib/zorblat/credits.txt" || e2e_fail "credits.txt differs from the source"

# The command is /usr/games/zorblat, where Debian's policy puts the commands of
# games, and nowhere else on the command path: a relative link, so that it
# resolves inside any root.
[ ! -e "$usr/bin/zorblat" ] && [ ! -L "$usr/bin/zorblat" ] || e2e_fail "/usr/bin/zorblat exists beside /usr/games/zorblat"
[ -L "$usr/games/zorblat" ] || e2e_fail "/usr/games/zorblat is not a link"
link=$(readlink "$usr/games/zorblat")
[[ $link != /* ]] || e2e_fail "/usr/games/zorblat points to the absolute path $link"
[ "$(readlink -f "$usr/games/zorblat")" = "$(readlink -f "$usr/lib/zorblat/zorblat")" ] \
    || e2e_fail "/usr/games/zorblat -> $link does not reach /usr/lib/zorblat/zorblat"

# The desktop entry starts the command, names the installed icon and files the
# program among the games, as the package's section does.
desktop=$usr/share/applications/org.zorblat.Zorblat.desktop
grep -qx 'Exec=zorblat' "$desktop" || e2e_fail "desktop entry does not run zorblat"
grep -qx 'Icon=org.zorblat.Zorblat' "$desktop" || e2e_fail "desktop entry names another icon"
grep -qx 'Categories=Game;.*' "$desktop" || e2e_fail "desktop entry is not in the Game category: $(grep Categories "$desktop")"
[ "$(identify -format '%wx%h' "$usr/share/icons/hicolor/32x32/apps/org.zorblat.Zorblat.png")" = 32x32 ] \
    || e2e_fail "the hicolor 32x32 icon is not 32x32"

# The copyright file: Debian's machine-readable format, the copyright line of
# LICENSE, whose holder is the metainfo's developer, and LICENSE's own text.
copyright=$usr/share/doc/zorblat/copyright
metainfo=$source/assets/org.zorblat.Zorblat.metainfo.xml
head -n1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    || e2e_fail "the copyright file is not in Debian's machine-readable format"
developer=$(sed -n 's:.*<developer_name>\(.*\)</developer_name>.*:\1:p' "$metainfo")
grep -q '<project_license>MIT</project_license>' "$metainfo" || e2e_fail "the metainfo's licence is not MIT"
holder_line=$(sed -n 's/^Copyright (c) //p' "$source/LICENSE")
[[ $holder_line =~ ^[0-9]{4}(-[0-9]{4})?\ (.*)$ ]] && [ "${BASH_REMATCH[2]}" = "$developer" ] \
    || e2e_fail "LICENSE's copyright line '$holder_line' does not name the metainfo's developer '$developer'"
grep -qx "Copyright: $holder_line" "$copyright" || e2e_fail "the copyright file lacks 'Copyright: $holder_line'"
# The Expat stanza's text, unindented, is LICENSE after its title and copyright line.
awk '/^License: Expat$/ && ++seen == 2 {on = 1; next} on && !/^ / {exit} on' "$copyright" \
    | sed 's/^ //; s/^\.$//' >"$E2E_TMP/licence-in-copyright"
tail -n +5 "$source/LICENSE" | diff -u - "$E2E_TMP/licence-in-copyright" >&2 \
    || e2e_fail "the copyright file's Expat text differs from LICENSE"

# The changelog: a Debian changelog whose newest entry is the package's
# version, made from the metainfo's releases, newest first.
gzip -dc "$usr/share/doc/zorblat/changelog.gz" >"$E2E_TMP/changelog"
[ "$(dpkg-parsechangelog -l "$E2E_TMP/changelog" -S Version)" = "$version" ] \
    || e2e_fail "the changelog's newest entry is not $version"
releases=$(grep -o '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
entries=$(dpkg-parsechangelog -l "$E2E_TMP/changelog" --format rfc822 --all | sed -n 's/^Version: //p')
[ "$releases" = "$entries" ] || e2e_fail "changelog entries '$entries' are not the metainfo's releases '$releases'"

# The manual page reads cleanly with man and says what the program is.
page=$usr/share/man/man6/zorblat.6.gz
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || e2e_fail "man warns about the manual page: $warnings"
LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" >"$E2E_TMP/manual" 2>&1 || e2e_fail "man -l cannot show the manual page"
grep -q '^ *zorblat - make fake error messages that look real$' "$E2E_TMP/manual" || e2e_fail "no NAME line in the manual page"
for section in NAME SYNOPSIS DESCRIPTION 'EXIT STATUS' ENVIRONMENT FILES LICENSE; do
    grep -qx "$section" "$E2E_TMP/manual" || e2e_fail "the manual page has no $section section"
done
for word in credits.txt DISPLAY WAYLAND_DISPLAY LANG MIT; do
    grep -qw "$word" "$E2E_TMP/manual" || e2e_fail "the manual page does not mention $word"
done

e2e_start_display
cd "$E2E_TMP"
e2e_launch "$usr/games/zorblat"
pid=$E2E_PID

splash=$(e2e_wait_window "Zorblat")
eval "$(xdotool getwindowgeometry --shell "$splash")"
[ "$WIDTH" -eq 337 ] && [ "$HEIGHT" -eq 86 ] || e2e_fail "splash is ${WIDTH}x${HEIGHT}, not 337x86"
# The program finds credits.txt in the folder of the executable it really runs
# (/proc/self/exe), which must be the unpacked one beside credits.txt.
running=$(readlink -f "/proc/$pid/exe")
[ "$running" = "$(readlink -f "$usr/lib/zorblat/zorblat")" ] || e2e_fail "running $running, not the unpacked program"
[ -f "$(dirname "$running")/credits.txt" ] || e2e_fail "no credits.txt beside the running program"
kill "$pid"

# `cmake --install` carries the same documents, puts the command in bin/ and
# leaves out what only the Debian package has. It rewrites the build tree's
# install_manifest.txt, the list of the user's own last install: keep it.
manifest=$build/install_manifest.txt
[ -e "$manifest" ] && cp -p "$manifest" "$E2E_TMP/manifest.saved"
restore_manifest() {
    if [ -e "$E2E_TMP/manifest.saved" ]; then cp -p "$E2E_TMP/manifest.saved" "$manifest"; else rm -f "$manifest"; fi
}
prefix=$E2E_TMP/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$E2E_TMP/install.log" 2>&1 \
    || { restore_manifest; cat "$E2E_TMP/install.log" >&2; e2e_fail "cmake --install failed"; }
restore_manifest
for file in share/doc/zorblat/copyright share/doc/zorblat/changelog.gz share/man/man6/zorblat.6.gz; do
    cmp -s "$usr/$file" "$prefix/$file" || e2e_fail "cmake --install put no $file like the package's"
done
[ -L "$prefix/bin/zorblat" ] && [ -x "$prefix/bin/zorblat" ] || e2e_fail "cmake --install put no working bin/zorblat"
installed=$(dirname "$(readlink -f "$prefix/bin/zorblat")")
for module in "${modules[@]}"; do
    [ -f "$installed/$module" ] || e2e_fail "cmake --install put no $module beside the program ($installed)"
done
[ ! -e "$prefix/games" ] && [ ! -e "$prefix/share/lintian" ] || e2e_fail "cmake --install put the Debian package's own files"

echo "package passes lintian, installs and starts"
