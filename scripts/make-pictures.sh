#!/usr/bin/env bash
# Makes the two company pictures kept under viewer/resources/ (run again only to change them):
#   logo.jpg   the word mark, 235 x 69, progressive JPEG in seven scans, 8-bit YCbCr, no subsampling
#   about.bmp  the About box illustration, 255 x 178, 8-bit palette (256 colours), uncompressed
# Needs ImageMagick, libjpeg-turbo's cjpeg and fonts-liberation2 (all in scripts/install-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
out=viewer/resources
font=/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Word mark: navy lettering over a thin red rule on white.
convert -size 235x69 xc:white \
  -fill '#000080' -font "$font" -pointsize 44 -gravity center -annotate +0-6 'Korvane' \
  -fill '#c00000' -draw 'rectangle 24,54 210,57' \
  -strip -depth 8 -type TrueColor "$tmp/logo.ppm"

# Seven scans: DC in two steps, luminance AC split by band and refined, chrominance AC in one go.
cat >"$tmp/scans.txt" <<'SCANS'
0,1,2: 0-0, 0, 1 ;
0: 1-5, 0, 1 ;
1: 1-63, 0, 0 ;
2: 1-63, 0, 0 ;
0: 6-63, 0, 1 ;
0,1,2: 0-0, 1, 0 ;
0: 1-63, 1, 0 ;
SCANS
cjpeg -quality 92 -sample 1x1,1x1,1x1 -optimize -scans "$tmp/scans.txt" \
  -outfile "$out/logo.jpg" "$tmp/logo.ppm"

# Illustration: a container ship under a graded sky, quantised to a 256-colour palette.
convert -size 255x178 gradient:'#1c3f94-#cfe3f7' \
  \( -size 255x60 gradient:'#2a6fb0-#0b2447' \) -gravity south -composite \
  -gravity northwest \
  -fill '#f4d35e' -draw 'circle 205,38 205,56' \
  -fill '#3b3b3b' -draw 'polygon 30,112 226,112 212,138 44,138' \
  -fill '#8b1e1e' -draw 'rectangle 50,92 82,111' \
  -fill '#1e5a8b' -draw 'rectangle 84,92 116,111' \
  -fill '#c77d1a' -draw 'rectangle 118,92 150,111' \
  -fill '#2e7d32' -draw 'rectangle 66,73 98,91' \
  -fill '#8b1e1e' -draw 'rectangle 100,73 132,91' \
  -fill '#eeeeee' -draw 'rectangle 166,70 196,111' \
  -fill '#5c6b7a' -draw 'rectangle 172,76 190,84' \
  -fill '#eeeeee' -draw 'rectangle 176,52 184,70' \
  -fill '#ffffff' -font "$font" -pointsize 20 -gravity south -annotate +0+12 'KORVANE' \
  -dither FloydSteinberg -colors 256 -type Palette -compress none "BMP3:$out/about.bmp"
