#!/usr/bin/env bash
# The Debian package: builds it with CPack from the build tree, unpacks it into
# a scratch root (no dpkg -i on the developer's machine), checks the installed
# layout and the package's dependencies, then starts the unpacked program
# through its bin/ link under Xvfb and waits for the splash window.
# Arguments: the cpack command, the build directory, the source directory.
source "$(dirname "$0")/session.sh"
cpack=$1 build=$2 source=$3

# Packaging work and the .deb stay in the scratch directory, out of the build tree.
"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$E2E_TMP/package" >"$E2E_TMP/cpack.log" 2>&1 \
    || { cat "$E2E_TMP/cpack.log" >&2; e2e_fail "cpack failed"; }
debs=("$E2E_TMP"/package/zorblat_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || e2e_fail "expected one zorblat_*.deb, found: ${debs[*]}"
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = zorblat ] || e2e_fail "package name is not zorblat"
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libqt6widgets6* ]] || e2e_fail "Depends lacks the Qt Widgets library: '$depends'"

root=$E2E_TMP/root
dpkg-deb -x "$deb" "$root"
usr=$root/usr

for file in lib/zorblat/credits.txt \
            share/applications/org.zorblat.Zorblat.desktop \
            share/metainfo/org.zorblat.Zorblat.metainfo.xml \
            share/icons/hicolor/32x32/apps/org.zorblat.Zorblat.png \
            share/icons/hicolor/scalable/apps/org.zorblat.Zorblat.svg; do
    [ -f "$usr/$file" ] || e2e_fail "missing /usr/$file"
done
[ -f "$usr/lib/zorblat/zorblat" ] && [ -x "$usr/lib/zorblat/zorblat" ] || e2e_fail "no program at /usr/lib/zorblat/zorblat"
cmp -s "$source/assets/credits.txt" "$usr/lib/zorblat/credits.txt" || e2e_fail "credits.txt differs from the source"

# bin/zorblat is a relative link, so that it resolves inside any root.
[ -L "$usr/bin/zorblat" ] || e2e_fail "/usr/bin/zorblat is not a link"
link=$(readlink "$usr/bin/zorblat")
[[ $link != /* ]] || e2e_fail "/usr/bin/zorblat points to the absolute path $link"
[ "$(readlink -f "$usr/bin/zorblat")" = "$(readlink -f "$usr/lib/zorblat/zorblat")" ] \
    || e2e_fail "/usr/bin/zorblat -> $link does not reach /usr/lib/zorblat/zorblat"

# The desktop entry starts the linked command and names the installed icon.
desktop=$usr/share/applications/org.zorblat.Zorblat.desktop
grep -qx 'Exec=zorblat' "$desktop" || e2e_fail "desktop entry does not run zorblat"
grep -qx 'Icon=org.zorblat.Zorblat' "$desktop" || e2e_fail "desktop entry names another icon"
[ "$(identify -format '%wx%h' "$usr/share/icons/hicolor/32x32/apps/org.zorblat.Zorblat.png")" = 32x32 ] \
    || e2e_fail "the hicolor 32x32 icon is not 32x32"

e2e_start_display
cd "$E2E_TMP"
e2e_launch "$usr/bin/zorblat"
pid=$E2E_PID

splash=$(e2e_wait_window "Zorblat") || { cat "$E2E_LOG" >&2; e2e_fail "no splash window"; }
eval "$(xdotool getwindowgeometry --shell "$splash")"
[ "$WIDTH" -eq 337 ] && [ "$HEIGHT" -eq 86 ] || e2e_fail "splash is ${WIDTH}x${HEIGHT}, not 337x86"
# The program finds credits.txt in the folder of the executable it really runs
# (/proc/self/exe), which must be the unpacked one beside credits.txt.
running=$(readlink -f "/proc/$pid/exe")
[ "$running" = "$(readlink -f "$usr/lib/zorblat/zorblat")" ] || e2e_fail "running $running, not the unpacked program"
[ -f "$(dirname "$running")/credits.txt" ] || e2e_fail "no credits.txt beside the running program"

kill "$pid"
echo "package installs and starts"
