#pragma once
/// What the source files of a line share: the speech settings in force and the event hub.

namespace Tovel {

class EventManager;
class SpeechManager;

namespace SpeechParts {

/// The project's speech settings, or the defaults when the project has none.
SpeechManager& Settings();
EventManager* Events();

} // namespace SpeechParts

} // namespace Tovel
