#!/usr/bin/env bash
# Set-up for the data-import wizard on Debian 12.
#   tools/setup.sh run   installs what is missing, builds the program alone, starts the wizard
#   tools/setup.sh test  installs what is missing, builds everything, runs every test headless
# Both are idempotent: with everything present they only build incrementally.
set -euo pipefail

mode="${1:-}"
case "$mode" in
  run|test) ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

packages=(
  cmake ninja-build g++ pkg-config
  qtbase5-dev qt5-style-plugin-plastique libqcustomplot-dev
  libprotobuf-dev protobuf-compiler qttools5-dev-tools fonts-wqy-microhei
  libgtest-dev libgmock-dev libbenchmark-dev
  proj-bin xvfb xauth
)
# apt_waiting SUDO COMMAND...: runs an apt-get command, waiting while another
# apt-get, dpkg or the system's automatic updates hold the package manager's
# locks (as they often do on a freshly booted machine), and saying so once.
# apt-get waits for the dpkg lock itself (DPkg::Lock::Timeout) but not for the
# package lists' lock, and says nothing of it when quiet: each try waits up to
# 10 s for the dpkg lock, and a try refused for a lock is repeated for up to
# 10 minutes in all.
apt_waiting() {
  local sudo="$1"; shift
  local err deadline=$((SECONDS + 600)) said=0
  err="$(mktemp)"
  while true; do
    if $sudo "$@" -o DPkg::Lock::Timeout=10 2>"$err"; then
      cat "$err" >&2; rm -f "$err"; return 0
    fi
    if grep -qE 'Could not get lock|Unable to (acquire|lock)' "$err" && ((SECONDS < deadline)); then
      if ((!said)); then
        echo "The package manager is busy (another apt-get or dpkg holds its lock): waiting for it, up to 10 minutes..." >&2
        said=1
      fi
      sleep 2
      continue
    fi
    cat "$err" >&2; rm -f "$err"; return 1
  done
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  apt_waiting "$sudo" apt-get -qq update
  apt_waiting "$sudo" env DEBIAN_FRONTEND=noninteractive \
    apt-get -qq install -y --no-install-recommends "${missing[@]}"
fi

jobs="$(nproc)"
# ccache, when it is installed, makes rebuilds after a clean quick; it is
# never required.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
configure() {  # configure DIR [cmake options...]
  local dir="$1"; shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@"
  fi
}
build() {  # build DIR [cmake options...]: every target
  configure "$@"
  cmake --build "$1" -j "$jobs"
}

if [ "$mode" = run ]; then
  # The program alone: tests and benchmarks are built by the test command.
  configure build
  cmake --build build -j "$jobs" --target DataWizard
  # The wizard writes its transmitter list file into the working folder.
  cd build
  exec ./src/DataWizard
fi

# Headless tests with private settings and runtime folders.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/config" "$scratch/runtime"
chmod 700 "$scratch/runtime"
export QT_QPA_PLATFORM=offscreen
export XDG_CONFIG_HOME="$scratch/config"
export XDG_RUNTIME_DIR="$scratch/runtime"

build build
ctest --test-dir build --output-on-failure -j "$jobs"

# The same suite once more under AddressSanitizer and UndefinedBehaviorSanitizer
# (skipped with WIZARD_SKIP_SANITIZE=1 for a quick local run).
if [ "${WIZARD_SKIP_SANITIZE:-0}" != 1 ]; then
  build build-asan -DWIZARD_SANITIZE=ON -DWIZARD_BENCH=OFF
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"
fi
