#!/usr/bin/env bash
# Unpacks the Debian source packages of the libraries the browser build compiles, into DIR/src.
# apt runs with a configuration of its own (its own source list, lists and cache under DIR/apt), so the
# machine's apt setup is left as it is.
# usage: fetch-sources.sh DIR
set -euo pipefail

dir=$(realpath -m "$1")
apt_dir=$dir/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/sources.list.d" "$dir/src"

cat > "$apt_dir/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
LIST

options=(
  -o Dir::Etc::SourceList="$apt_dir/sources.list"
  -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
  -o Dir::State::Lists="$apt_dir/lists"
  -o Dir::Cache="$apt_dir"
  -o Dir::Cache::archives="$apt_dir/archives"
  -o APT::Sandbox::User="$(id -un)"
)

packages=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer box2d sqlite3 freetype imgui libogg libvorbis)

missing=()
for package in "${packages[@]}"; do
  [ -e "$dir/src/$package.done" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

apt-get "${options[@]}" update
cd "$dir/src"
for package in "${missing[@]}"; do
  apt-get "${options[@]}" source "$package"
  touch "$package.done"
done
