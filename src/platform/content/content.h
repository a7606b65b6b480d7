// Loading content: the scene file and templates under the content folder, JSON with comments.
//   { "name": "Crate", "layer": 0, "active": true, "position": [0,1,0], "rotation": [0,0,0],
//     "scale": [1,1,1], "components": [ { "type": "Spinner", "speed": 2 } ], "children": [ ... ] }
//   { "template": "props/crate", "position": [...], "set": { "Spinner.speed": 3 } }
// A component with a field of its own called "type" names its type with "component" instead:
//   { "component": "LevelType", "type": 1 }
// Paths to other objects are "/Root/Child" from the scene's roots or "Child/Grandchild" relative to
// the object holding the field ("../Sibling" climbs). Any problem stops loading with a
// ContentError whose message reads "file: json path: problem".
#pragma once

#include <stdexcept>
#include <string>

#include "platform/content/fields.h"
#include "platform/core/scene.h"
#include "platform/math/quaternion.h"

namespace snake {

class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Content {
 public:
  // The content folder (default "content"); clears the template cache when it changes.
  static void SetRoot(const std::string& dir);
  static const std::string& Root();
  // Loads a scene file (relative to the root) into an empty scene and creates its components.
  static void LoadScene(Scene& scene, const std::string& file = "scene.json");
  // Resolves a template by name ("snake/segment" -> templates/snake/segment.json); throws when absent.
  static TemplateRef Template(const std::string& name);
  // The pose written at the top of a template file (its own position and rotation).
  static Vector3 TemplatePosition(const TemplateRef& templ);
  static Quaternion TemplateRotation(const TemplateRef& templ);
  static void ClearCache();
  // The next look-ups read the files again (a file was edited), while every template already
  // handed out stays valid: a scene built from them keeps running until it is replaced. Call
  // ReleaseForgotten once no scene built before is alive.
  static void ForgetCached();
  static void ReleaseForgotten();
};

// Builds a fresh copy of a template; its components' OnCreate and OnEnable have run on return.
SceneObject& Spawn(const TemplateRef& templ, Vector3 position, Quaternion rotation,
                   Transform* parent = nullptr);
// At the template's own position and rotation.
SceneObject& Spawn(const TemplateRef& templ, Transform* parent = nullptr);
// A copy of a live object (its current field values), like a template.
SceneObject& Clone(SceneObject& original, Vector3 position, Quaternion rotation,
                   Transform* parent = nullptr);

// The whole scene as JSON: {"frame", "statics": {class: {field: value}}, "objects": [{"path",
// "name", "active", "layer", "position", "rotation", "components": [{"type", "enabled",
// "fields"}]}]}.
std::string DumpScene(const Scene& scene, int64_t frame);

}  // namespace snake
