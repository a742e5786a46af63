#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing, and the
# German locale that the reader's locale test switches to.
set -euo pipefail

packages=(cmake ninja-build g++ catch libcxxopts-dev python3 clang libclang-rt-14-dev locales)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if ((${#missing[@]})); then
    echo "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if ! locale -a | grep -qi '^de_DE\.utf8$'; then
    echo "generating the locale de_DE.UTF-8"
    localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
