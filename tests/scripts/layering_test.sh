#!/usr/bin/env bash
# The layering check fails on each kind of wrong include planted in a small tree of its own (among
# them an include of a higher folder of game/ from a lower one), and passes the right ones.
set -euo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layering"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# file | included header | expected words in the report ("" = allowed)
cases=(
  'engine/ui/ui.cpp|game/core/core.h|engine knows nothing of the game'
  'engine/ui/ui.cpp|content/content.h|engine knows nothing of the game'
  'game/pet/pet.cpp|content/pet.h|the game never includes content'
  'content/pet/pet.cpp|app/murkle/app.h|only the programs include app'
  'game/pet/pet.cpp|app/murkle/app.h|only the programs include app'
  'content/pet/pet.cpp|game/core/core_internal.h|from outside game/core/'
  'engine/render/gl/gl.cpp|engine/render/render_internal.h|'
  'content/pet/pet.cpp|game/core/core.h|'
  'app/murkle/main.cpp|content/content.h|'
  'game/pet/pet.cpp|game/minigames/minigames.h|game/pet/ is below game/minigames/'
  'game/core/game_control.cpp|game/interface/interface.h|game/core/ is below game/interface/'
  'game/catalogues/sets.cpp|game/core/core.h|game/catalogues/ is below game/core/'
  'game/newthing/thing.cpp|game/core/core.h|game/newthing/ has no place in the order'
  'game/interface/components.cpp|game/pet/pet.h|'
  'game/minigames/run.cpp|game/session/session.h|'
  'game/quests/quest.cpp|game/quests/quest_tables_internal.h|'
)

failures=0
for row in "${cases[@]}"; do
  IFS='|' read -r file header expected <<<"$row"
  rm -rf "${tree:?}"/*
  mkdir -p "$tree"/{engine,game,content,app,tests,bench} "$tree/$(dirname "$file")"
  printf '#include "%s"\n' "$header" >"$tree/$file"
  set +e
  report=$("$check" "$tree" 2>&1)
  status=$?
  set -e
  if [ -z "$expected" ]; then
    if [ $status -ne 0 ]; then
      echo "FAIL: $file including $header was refused: $report"
      failures=$((failures + 1))
    fi
  elif [ $status -eq 0 ] || [[ "$report" != *"$expected"* ]]; then
    echo "FAIL: $file including $header passed or said something else: $report"
    failures=$((failures + 1))
  fi
done
echo "$(( ${#cases[@]} - failures )) passed, $failures failed"
[ $failures -eq 0 ]
