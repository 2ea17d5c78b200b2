#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing.
# Quiet and quick when everything is present.
set -euo pipefail

packages=(
  cmake ninja-build g++ ccache python3 pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev
  libprotobuf-dev protobuf-compiler libgrpc++-dev protobuf-compiler-grpc
  liblua5.4-dev libssl-dev libpcre2-dev libpugixml-dev libcpp-httplib-dev libbox2d-dev
  openssl
  clang libclang-rt-14-dev  # libFuzzer, for scripts/fuzz.sh
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
