#!/usr/bin/env bash
# Draws the wizard's resource pictures into resources/ with ImageMagick.
# Run once after changing a picture; the images themselves are committed.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/resources"
mkdir -p "$out"
font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
[ -f "$font" ] || font=DejaVu-Sans

# Banner 725 x 75, the width of the wizard window (in the modern style Qt
# limits the window to the banner's width): light on the left, where the
# wizard writes the page title, a survey line with receivers and a grounded
# source on the right.
convert -size 75x500 gradient:'#ffffff'-'#9cc3e6' -rotate -90 \
  -stroke '#1f4e79' -strokewidth 2 -draw "line 250,52 490,52" \
  -fill '#1f4e79' -stroke none \
  -draw "polygon 262,52 256,42 268,42" -draw "polygon 292,52 286,42 298,42" \
  -draw "polygon 322,52 316,42 328,42" -draw "polygon 352,52 346,42 358,42" \
  -draw "polygon 382,52 376,42 388,42" -draw "polygon 412,52 406,42 418,42" \
  -draw "polygon 442,52 436,42 448,42" -draw "polygon 472,52 466,42 478,42" \
  -stroke '#c0392b' -strokewidth 3 -draw "line 300,18 440,18" \
  -fill '#c0392b' -stroke none -draw "circle 300,18 304,18" -draw "circle 440,18 444,18" \
  -stroke '#c0392b' -strokewidth 1 -fill none \
  -draw "arc 330,20 410,60 200,340" -draw "arc 310,20 430,75 195,345" \
  -background '#ffffff' -gravity east -extent 725x75 \
  -depth 8 "$out/Wizard_banner.png"

# Watermark 168 x 375: a sounding curve over depth with a line of receivers.
convert -size 168x375 gradient:'#1f4e79'-'#5b9bd5' \
  -stroke '#ffffff' -strokewidth 1 -fill none \
  -draw "line 20,60 150,60" -draw "line 20,60 20,350" \
  -stroke '#dfeaf5' -strokewidth 2 \
  -draw "bezier 30,80 120,120 40,200 110,260" -draw "bezier 110,260 140,300 70,320 90,345" \
  -fill '#ffffff' -stroke none \
  -draw "polygon 30,50 25,40 35,40" -draw "polygon 60,50 55,40 65,40" \
  -draw "polygon 90,50 85,40 95,40" -draw "polygon 120,50 115,40 125,40" \
  -draw "polygon 150,50 145,40 155,40" \
  -font "$font" -pointsize 16 -fill '#ffffff' -draw "text 22,30 'Quandrell'" \
  -depth 8 "$out/Wizard_watermark.png"

# Page logos 110 x 110 (kept only under .bmp names).
logo() {  # logo FILE COLOUR LABEL
  convert -size 110x110 xc:white -fill "$2" -stroke none -draw "circle 55,55 55,5" \
    -fill white -draw "circle 55,55 55,20" \
    -fill "$2" -font "$font" -pointsize 40 -gravity center -annotate +0+0 "$3" \
    -type Palette "BMP3:$out/$1"
}
logo Wizard_LOGO1.bmp '#1f4e79' Q
logo Wizard_LOGO2.bmp '#2e75b6' D
logo Wizard_LOGO3.bmp '#c0392b' C

# The coordinate sketches are drawn from MVG text, ImageMagick's vector language.
mvg="$(mktemp -d)"
trap 'rm -rf "$mvg"' EXIT

# Axes of the survey frame: x to the north (up), y to the east (right).
axes() {  # axes ORIGIN_X ORIGIN_Y LENGTH
  local ox=$1 oy=$2 l=$3
  cat <<MVG
stroke black stroke-width 2 fill none
line $ox,$oy $ox,$((oy - l))
line $ox,$oy $((ox + l)),$oy
fill black stroke none
polygon $ox,$((oy - l - 10)) $((ox - 6)),$((oy - l + 4)) $((ox + 6)),$((oy - l + 4))
polygon $((ox + l + 10)),$oy $((ox + l - 4)),$((oy - 6)) $((ox + l - 4)),$((oy + 6))
font-size 15
text $((ox + 8)),$((oy - l)) 'x (北)'
text $((ox + l - 30)),$((oy + 22)) 'y (东)'
MVG
}

# Receivers as small triangles along a line from (x0,y0) by (dx,dy) per step.
receivers() {  # receivers X0 Y0 DX DY COUNT COLOUR
  local x=$1 y=$2 dx=$3 dy=$4 n=$5
  echo "fill '$6' stroke none"
  for ((i = 0; i < n; ++i)); do
    echo "polygon $x,$((y - 6)) $((x - 5)),$((y + 4)) $((x + 5)),$((y + 4))"
    x=$((x + dx)); y=$((y + dy))
  done
}

# Wizard-Coordinate_annotation.bmp, 563 x 315: the measured layout left as it
# is, a line at azimuth theta from north, and the model mesh that covers it.
{
  echo "stroke '#a0a0a0' stroke-width 1 fill none"
  echo "rectangle 150,40 470,280"
  for gx in 190 230 270 310 350 390 430; do echo "line $gx,40 $gx,280"; done
  for gy in 80 120 160 200 240; do echo "line 150,$gy 470,$gy"; done
  echo "stroke '#1f4e79' stroke-width 2 line 180,260 440,60"
  receivers 180 260 52 -40 6 '#1f4e79'
  echo "stroke '#c0392b' stroke-width 1 fill none line 180,260 180,130"
  echo "arc 100,180 260,340 270,322"
  echo "fill '#c0392b' stroke none font-size 18 text 194,172 'θ'"
  axes 40 280 90
  echo "fill black font-size 14 text 250,305 '测线方位角 θ：自北方向顺时针'"
} > "$mvg/a1.mvg"
convert -size 563x315 xc:white -font "$font" -draw "$(cat "$mvg/a1.mvg")" \
  -type Palette "BMP3:$out/Wizard-Coordinate_annotation.bmp"

# Wizard-Coordinate_annotation-2.bmp, 544 x 326: the measured layout dashed,
# with the large mesh that covers it, and the layout turned to the north with
# its smaller mesh in blue.
{
  echo "stroke '#a0a0a0' stroke-width 1 fill none"
  echo "rectangle 150,30 470,290"
  echo "stroke '#606060' stroke-width 2 stroke-dasharray 8 6 line 180,270 440,50"
  echo "stroke-dasharray none"
  receivers 180 270 52 -44 6 '#909090'
  echo "stroke '#2e75b6' stroke-width 2 fill '#2e75b640' rectangle 285,20 335,300"
  echo "stroke '#1f4e79' stroke-width 2 fill none line 310,284 310,34"
  receivers 310 284 0 -50 6 '#1f4e79'
  echo "stroke '#c0392b' stroke-width 1 fill none arc 210,60 410,260 270,320"
  echo "fill '#c0392b' stroke none font-size 18 text 338,96 'θ'"
  axes 40 290 90
  echo "fill black font-size 14 text 360,315 '旋转到北方向'"
} > "$mvg/a2.mvg"
convert -size 544x326 xc:white -font "$font" -draw "$(cat "$mvg/a2.mvg")" \
  -type Palette "BMP3:$out/Wizard-Coordinate_annotation-2.bmp"
