#pragma once
// Resource identifiers of the picture loader's fixture (picture_fixture.rc).
#define IDP_FIXTURE_PNG 1
#define IDP_FIXTURE_BMP 2
#define IDP_NOT_A_PICTURE 3
#define IDP_TRUNCATED_PNG 4
