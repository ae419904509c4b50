#!/usr/bin/env bash
# Installs clang and its fuzzer runtime for `make fuzz`, only when missing; the everyday set-up (setup.sh) does
# not need them. Runs apt-get update once before installing; as root directly, otherwise through sudo.
set -euo pipefail

packages=(clang libclang-rt-dev)
# Debian names the runtime after the clang version on some releases.
if ! apt-cache show libclang-rt-dev >/dev/null 2>&1; then
  version=$(apt-cache depends clang 2>/dev/null | sed -n 's/.*Depends: clang-\([0-9][0-9]*\)$/\1/p' | head -n1)
  packages=(clang "libclang-rt-${version:-14}-dev")
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# The runtime may come with clang itself (older releases ship it inside libclang-common).
if [ ${#missing[@]} -eq 0 ] || { command -v clang++ >/dev/null && echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
      clang++ -x c++ -fsanitize=fuzzer -o /dev/null - 2>/dev/null; }; then
  exit 0
fi

echo "setup-fuzz: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
