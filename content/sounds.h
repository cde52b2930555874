// content_sounds: every sound of the game, synthesized by our own code into the clip registry
// (engine::Clips::Shared()) under its resource path:
//   "Audio/Clips/Murkle/<Name>_<n>"   the pet's voice: Sad, Whine, Yawn, Purr, Happy, Giggle,
//                                     Growl, Greeting, Curious (2 or 3 variants each)
//   "Audio/Clips/GUI/<Name>_<n>"      ButtonPress, CollectCoins, Scythe (2), Sandbag, and the
//                                     minigames' Bounce (2), Slash (2), Coin, Spike, Bomb, Crash
//   "Audio/Clips/Intro/<Name>_<n>"    BuildUp, Lightning
//   "Audio/Clips/Ambience/<Name>_<n>" Wind (2), Crickets, NightBirds (2), DistantBell (the
//                                     graveyard), HighWind (the jump), ShaftDrone (2),
//                                     ShaftDrips (the dodge), LavaRumble, LavaBubbles (collapse)
//   "Audio/Clips/Music/<Track>"       "Murkle Twilight", "Murkle Tale", "Boiling": stereo loops
// Every clip is made by the first Find of it; a music track is streamed from its score as it
// plays (its notes rendered when the music first reaches them), never held whole.
//
// The sound lists are data files beside them (content/resources/Audio/AssetFiles/_Lists/):
// "MurkleAudio" (the pet's voice), "GUIAudio" (ButtonPress, CollectCoins, Scythe, Sandbag, and
// the minigames' Bounce, Coin, Spike, Slash, Bomb, Crash) and
// "IntroAudio" (BuildUp, Lightning). Their shape:
//   {
//     "name": "GUIAudio",                       the list's asset name
//     "myList": [                               its events, in order
//       {
//         "name": "ButtonPress",                the event's asset name, as the game calls it
//         "kind": "SimpleAudioEvent",           or "MurkleAudioEvent" (the pet's voice)
//         "clips": ["Audio/Clips/GUI/ButtonPress_1"],   clip paths, one picked at random
//         "pitch": {"minValue": 0.95, "maxValue": 1.05} SimpleAudioEvent only
//       }
//     ]
//   }
// A MurkleAudioEvent has no "pitch": it always plays at volume 1 and a pitch in
// [1.0500001, 1.15].
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace murkle::content {

// The ambience clips a scene plays, by scene name: the graveyard's for the main scene (and any
// scene not listed), each minigame's own place for the minigames.
const std::vector<std::string>& AmbienceFor(std::string_view scene);

// Registers every clip as a lazy entry: nothing is synthesized until something plays it, so a
// start-up pays only for the sounds it plays. Running it again replaces the clips with equal
// ones.
void RegisterSounds();

}  // namespace murkle::content
