# Run by screenshots.sh under its X server (no window manager).
set -eu
top=$1
build=$top/build
docs=$top/docs
# A palette of its own, so that the user's palette does not show.
work=$(mktemp -d)
trap 'kill $pid 2>/dev/null; rm -rf "$work"' EXIT
cp "$build/tintelo" "$build/tintelo-window.so" "$work/"
# Eight colours of a web page in the first slots (values are red + 256 green +
# 65536 blue), grey after them, so that the contrast table has pairs to show.
for v in 0 16777215 3355443 7829367 11823181 5025616 16740419 15787660; do printf '%s\r\n' "$v"; done >"$work/colplt.qcp"
i=8; while [ $i -lt 40 ]; do printf '14737632\r\n'; i=$((i + 1)); done >>"$work/colplt.qcp"
# And settings of its own: the extended view starts closed, and opening it
# here leaves the user's settings alone.
XDG_CONFIG_HOME="$work/config" "$work/tintelo" &
pid=$!

# Waits for a visible window whose title matches, and prints its id.
window() {
    i=0
    while [ $i -lt 100 ]; do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1; i=$((i + 1))
    done
    echo "screenshots: no window '$1' appeared" >&2
    return 1
}
# The client area's top-left corner on the screen.
origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'
}
# Presses at a place given in twips within a window's client area.
press() { # window x y [repeat]
    set -- "$1" "$2" "$3" "${4:-1}"
    o=$(origin "$1")
    x=$(( ${o% *} + $2 / 15 )); y=$(( ${o#* } + $3 / 15 ))
    xdotool mousemove "$x" "$y" click --repeat "$4" --delay 80 1
}
shot() { # window file
    sleep 0.4
    "$build/xgrab" "$1" "$docs/$2"
    echo "saved docs/$2"
}

main=$(window '^Tintelo ')
# A colour on the field first, so that the picture shows what the program does:
# a hue from the bar, then a pick on the field.
press "$main" 4005 1200
press "$main" 2800 500
shot "$main" main-window.png

# The hex entry dialog, by a double-click on the text colour's field.
press "$main" 6000 1695 2
dialog=$(window '^数値の入力$')
shot "$dialog" hex-entry.png
press "$dialog" 3480 300 # キャンセル
sleep 0.3

# The image window, by 画像読込, with the program's icon pasted into it from
# the clipboard; 閉じる only hides it.
press "$main" 6420 3180
image=$(window '^ビットマップ画像$')
xclip -selection clipboard -t image/png -i "$build/src/resources/linux/icons/256.png" 2>/dev/null
press "$image" 3060 4980 # 貼り付け
shot "$image" image-window.png
press "$image" 4740 4980 # 閉じる
sleep 0.3

# The extended view, by its check box "拡張表示", with a colour written in CSS
# applied to the text colour through "CSSの色", then closed again.
press "$main" 6600 3600
press "$main" 3000 8130 # CSSの色, in the panel's tools row
xdotool type --delay 20 'color: oklch(45% 0.3 264 / 87%);'
xdotool key Return
shot "$main" extended-view.png
# The palette's contrast table, by "コントラスト表…" on the tools row's lower
# line (the panel starts under the window's own 3840 twips), closed by Escape.
press "$main" 5600 7350
table=$(window '^コントラスト表$')
shot "$table" contrast-table.png
xdotool windowactivate --sync "$table" key Escape 2>/dev/null || xdotool windowclose "$table" 2>/dev/null || true
sleep 0.3
press "$main" 6600 3600
sleep 0.3

# The product information window, by 製品情報.
press "$main" 5220 3180
info=$(window '^製品情報$')
shot "$info" product-information.png
