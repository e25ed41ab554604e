# Sourced by run.sh and test.sh: installs the Debian packages the build needs
# when any is missing. Nothing else is downloaded.
# The game alone (run.sh):
VORN_PACKAGES="cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-ttf-dev fonts-wqy-microhei libsdl2-mixer-dev libsdl2-image-dev
  libepoxy-dev libgl1-mesa-dri libglm-dev libbullet-dev nlohmann-json3-dev libsqlite3-dev"
# What test.sh needs on top: the test and benchmark libraries, the second
# compiler and the windowed run without a screen.
VORN_TEST_PACKAGES="libgtest-dev libgmock-dev libbenchmark-dev clang xvfb xauth"

# vorn_install_deps [test]
vorn_install_deps() {
  local wanted="$VORN_PACKAGES"
  [ "${1:-}" = test ] && wanted="$wanted $VORN_TEST_PACKAGES"
  local missing=""
  for p in $wanted; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing="$missing $p"
    fi
  done
  [ -z "$missing" ] && return 0
  echo "installing:$missing"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
      echo "these Debian packages are missing and I am not root (no sudo either):$missing" >&2
      echo "install them with: apt-get install$missing" >&2
      return 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  if ! { $sudo apt-get update -qq && $sudo apt-get install -y -qq --no-install-recommends $missing; }; then
    echo "apt-get could not install:$missing" >&2
    return 1
  fi
}

# Parallel jobs: VORN_JOBS when set, else every core.
vorn_jobs() {
  if [ -n "${VORN_JOBS:-}" ]; then echo "$VORN_JOBS"; return; fi
  nproc 2>/dev/null || echo 4
}
