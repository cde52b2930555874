// content: what a designer would make in an editor (data files now; scenes and templates later),
// made by code and embedded files and registered with the engine under the resource paths the
// game asks for. The engine's registry owns nothing of it: the bytes live in the program.
#pragma once

namespace murkle::content {

// Registers every data file of content/resources (item sets, sound lists) with
// engine::Resources::Shared() under its resource path. Runs at start-up, before the first scene
// loads; running it again changes nothing.
void RegisterData();

}  // namespace murkle::content
