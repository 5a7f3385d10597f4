// F2: light maps for every floor tile and wall of the loaded levels that has none yet.
#include "Level.h"

#include "Light.h"
#include "LightMapper.h"

void CLevel::computeLightMaps()
{
    for (CLight* light : lights) {
        // Built afresh from the current object list, so that repeated runs do not pile up
        // copies of the same records.
        light->shadowRecords.clear();
        light->addShadowRecords(objects);
    }
    CLightMapper* mapper = new CLightMapper();
    mapper->setProgressReport(true);
    mapper->generate(objects, lights);
    delete mapper;
}
