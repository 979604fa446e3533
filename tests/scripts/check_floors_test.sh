#!/usr/bin/env bash
# The floor check on small trees: an upward include, a sideways one between subsystems, a backend seen
# from game code and a backend that reaches the engine are each rejected; includes that run down pass.
set -u
check=${1:?usage: check_floors_test.sh path/to/check-floors}
fails=0

# tree NAME FILE INCLUDE...: a tree with one file that includes each header given.
tree() {
  local dir file=$2
  dir=$(mktemp -d)
  mkdir -p "$dir/$(dirname "$file")"
  shift 2
  for inc in "$@"; do
    mkdir -p "$dir/$(dirname "$inc")"
    touch "$dir/$inc"
    echo "#include \"$inc\"" >>"$dir/$file"
  done
  echo "$dir"
}

expect() {  # WANT(pass|fail) WHAT FILE INCLUDE...
  local want=$1 what=$2 dir out
  shift 2
  dir=$(tree x "$@")
  if out=$("$check" "$dir" 2>&1); then got=pass; else got=fail; fi
  if [ "$got" != "$want" ]; then
    echo "FAILED: $what: wanted $want, got $got"
    echo "$out"
    fails=$((fails + 1))
  fi
  rm -rf "$dir"
}

expect pass "a subsystem sees core, the engine, the interfaces and util" level/a.cpp \
  core/globals.h platform/engine/scene.h platform/physics.h util/vec.h
expect pass "the run sees the subsystems" run/a.cpp level/level.h ui/menu.h
expect pass "app sees a backend" app/a.cpp platform/sdl/sdl_renderer.h
expect fail "core includes the run floor" core/a.h run/game_controller.h
expect fail "a subsystem includes another" player/a.cpp level/level.h
expect fail "a subsystem includes the run floor" level/a.cpp run/game_controller.h
expect fail "game code includes a backend" run/a.cpp platform/box2d/box2d_world.h
expect fail "a backend includes the engine" platform/sdl/a.cpp platform/engine/scene.h
expect fail "the engine includes core" platform/engine/a.cpp core/data.h
expect fail "a folder on no floor" editor/a.cpp util/vec.h

if [ "$fails" -eq 0 ]; then echo "all floor cases behave"; fi
exit "$fails"
