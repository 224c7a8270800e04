# The game's four bitmap fonts: which face each is baked from and its em in
# pixels at 1x (Scale2 and Scale4 bake at 2x and 4x that). Included by
# assets/CMakeLists.txt. Each entry: NAME|SOURCE FILE|EM AT 1x|CHARACTERS.
#
# raleway: the body text is drawn at 0.6 inside ~280-point panels; its widest
# line, " analyse our traffic. We also share such identifiers", measures 262 points
# at 0.6 with a 20 px em (and "We use device identifiers to personalise content"
# 255), so 20 is the largest em that fits. The bold titles use the same em.
# rujihand: life-bar names and "TAP NOW" at scale 1; "NEW BEST SCORE" is 177
# points wide at 22 px. bignum: the countdown digit, the "?" on locked rocks
# and the score of a share picture, which sits between a title 30 points
# above and a caption 45 points below: at 56 px its digits fit that gap.
# ASCII only, so its 4x page stays small.
set(MARROWDALE_FONT_SOURCES
  "Lato-Regular.ttf|/usr/share/fonts/truetype/lato|fonts-lato"
  "Lato-Bold.ttf|/usr/share/fonts/truetype/lato|fonts-lato"
  "ComicNeue-Bold.otf|/usr/share/fonts/opentype/comic-neue|fonts-comic-neue")

set(MARROWDALE_FONTS
  "raleway|Lato-Regular.ttf|20|32-126,160-255"
  "raleway_bold|Lato-Bold.ttf|20|32-126,160-255"
  "rujihand|ComicNeue-Bold.otf|22|32-126,160-255"
  "rujihand_bignum|ComicNeue-Bold.otf|56|32-126")
