# Installs the Debian packages that Voidgate needs to build, run and test,
# skipping those already present. Sourced by play.sh and test.sh.
VOIDGATE_PACKAGES="cmake g++ make pkg-config
  libsdl2-dev libjpeg-dev libpng-dev zlib1g-dev libogg-dev libvorbis-dev liblua5.1-0-dev
  fonts-spleen libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick x11-utils libasound2-dev clang-format"

install_missing_packages() {
  local missing=()
  for p in $VOIDGATE_PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
