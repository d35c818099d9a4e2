#pragma once
// Everything a component needs from the engine core.

#include <engine/core/ClassInfo.h>
#include <engine/core/Component.h>
#include <engine/core/Engine.h>
#include <engine/core/Field.h>
#include <engine/core/Log.h>
#include <engine/core/Object.h>
#include <engine/core/Routine.h>
#include <engine/core/Scene.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/input/Input.h>
#include <engine/math/Math.h>
#include <engine/prefs/Prefs.h>
