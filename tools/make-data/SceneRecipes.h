// The show's scenes, one recipe each: lastTime is the end of the step's
// local time, which the scene's keys cover.
#pragma once

#include "make-data/ShowScenes.h"

namespace make_data {

SceneDraft MosqueScene(int lastTime);
SceneDraft TubaScene(int lastTime);
SceneDraft MonumentScene(int lastTime);
SceneDraft ColumnsScene(int lastTime);
SceneDraft CylinderScene(int lastTime);
SceneDraft TowerScene(int lastTime);
SceneDraft SpiderScene(int lastTime);
SceneDraft HelicopterScene(int lastTime);
SceneDraft TunnelScene(int lastTime);
SceneDraft RingScene(int lastTime);
SceneDraft FirstAbstractScene(int lastTime);
SceneDraft CityScene(int lastTime);
SceneDraft ThirdAbstractScene(int lastTime);
SceneDraft FurScene(int lastTime);
SceneDraft SecondAbstractScene(int lastTime);
SceneDraft TornadoScene(int lastTime);
SceneDraft FurballScene(int lastTime);

}  // namespace make_data
