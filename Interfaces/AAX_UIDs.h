#pragma once

// Interface and class IDs of the host and module interfaces, written
// {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX} in the comments.

#include "ACF/acfunknown.h"

// Host-interface wrappers (instances)
// {9D5E3E3D-52DC-5EFB-2018-DE1DE2E63F4E}
inline constexpr acfUID IID_IAAXControllerV1 = { 0x9D5E3E3D,
                                                 0x52DC,
                                                 0x5EFB,
                                                 { 0x20, 0x18, 0xDE, 0x1D, 0xE2, 0xE6, 0x3F, 0x4E } };
// {4C59AA0E-D7C0-4205-8B6C-32468D42D202}
inline constexpr acfUID IID_IAAXControllerV2 = { 0x4C59AA0E,
                                                 0xD7C0,
                                                 0x4205,
                                                 { 0x8B, 0x6C, 0x32, 0x46, 0x8D, 0x42, 0xD2, 0x02 } };
// {DD6F168C-DA86-44F8-B864-D6CD221926E7}
inline constexpr acfUID IID_IAAXControllerV3 = { 0xDD6F168C,
                                                 0xDA86,
                                                 0x44F8,
                                                 { 0xB8, 0x64, 0xD6, 0xCD, 0x22, 0x19, 0x26, 0xE7 } };
// {2E9D35FB-BACC-4B2C-B5D7-C6E851F569BD}
inline constexpr acfUID IID_IAAXPageTableController = { 0x2E9D35FB,
                                                        0xBACC,
                                                        0x4B2C,
                                                        { 0xB5, 0xD7, 0xC6, 0xE8, 0x51, 0xF5, 0x69, 0xBD } };
// {06C6B83E-9D87-4938-8A38-F8E45B10A24A}
inline constexpr acfUID IID_IAAXPageTableControllerV2 = { 0x06C6B83E,
                                                          0x9D87,
                                                          0x4938,
                                                          { 0x8A, 0x38, 0xF8, 0xE4, 0x5B, 0x10, 0xA2, 0x4A } };
// {5CEE4EF4-6337-4359-B63B-FE58DC36543A}
inline constexpr acfUID IID_IAAXTransportV1 = { 0x5CEE4EF4,
                                                0x6337,
                                                0x4359,
                                                { 0xB6, 0x3B, 0xFE, 0x58, 0xDC, 0x36, 0x54, 0x3A } };
// {203CBD9F-982C-4FE6-A827-07480257AEC3}
inline constexpr acfUID IID_IAAXTransportV2 = { 0x203CBD9F,
                                                0x982C,
                                                0x4FE6,
                                                { 0xA8, 0x27, 0x07, 0x48, 0x02, 0x57, 0xAE, 0xC3 } };
// {AF79E815-ECFE-1FB4-8A2E-24AB0EC08EF0}
inline constexpr acfUID IID_IAAXTransportV3 = { 0xAF79E815,
                                                0xECFE,
                                                0x1FB4,
                                                { 0x8A, 0x2E, 0x24, 0xAB, 0x0E, 0xC0, 0x8E, 0xF0 } };
// {9D5E3D3D-42DC-5EFA-2217-EEE2E8E53E2E}
inline constexpr acfUID IID_IAAXAutomationDelegateV1 = { 0x9D5E3D3D,
                                                         0x42DC,
                                                         0x5EFA,
                                                         { 0x22, 0x17, 0xEE, 0xE2, 0xE8, 0xE5, 0x3E, 0x2E } };
// {22DA0BBC-D550-4D5E-8CC6-734483B8837F}
inline constexpr acfUID IID_IAAXViewContainerV1 = { 0x22DA0BBC,
                                                    0xD550,
                                                    0x4D5E,
                                                    { 0x8C, 0xC6, 0x73, 0x44, 0x83, 0xB8, 0x83, 0x7F } };
// {9143A0BE-7A79-4D02-AE25-AADBA76A50B2}
inline constexpr acfUID IID_IAAXViewContainerV2 = { 0x9143A0BE,
                                                    0x7A79,
                                                    0x4D02,
                                                    { 0xAE, 0x25, 0xAA, 0xDB, 0xA7, 0x6A, 0x50, 0xB2 } };
// {33C9E5BE-1CE3-4085-91A7-09D6F8EE4B64}
inline constexpr acfUID IID_IAAXPageTableV1 = { 0x33C9E5BE,
                                                0x1CE3,
                                                0x4085,
                                                { 0x91, 0xA7, 0x09, 0xD6, 0xF8, 0xEE, 0x4B, 0x64 } };
// {D0F25D1B-9C5B-4D2E-8F1F-45BC934732F7}
inline constexpr acfUID IID_IAAXPageTableV2 = { 0xD0F25D1B,
                                                0x9C5B,
                                                0x4D2E,
                                                { 0x8F, 0x1F, 0x45, 0xBC, 0x93, 0x47, 0x32, 0xF7 } };
// {DBC22879-A24E-4AC6-9721-938B72D8E81B}
inline constexpr acfUID AAXCompatibleClassID_PageTable = { 0xDBC22879,
                                                           0xA24E,
                                                           0x4AC6,
                                                           { 0x97, 0x21, 0x93, 0x8B, 0x72, 0xD8, 0xE8, 0x1B } };
// {88882C2D-EBBC-42EF-C0AB-8981B0BD0CCA}
inline constexpr acfUID AAXCompatibleClassID_HostServices = { 0x88882C2D,
                                                              0xEBBC,
                                                              0x42EF,
                                                              { 0xC0, 0xAB, 0x89, 0x81, 0xB0, 0xBD, 0x0C, 0xCA } };
// {96D42C2D-EBBC-41EF-B0AB-9991A0ED0CCA}
inline constexpr acfUID IID_IAAXHostServicesV1 = { 0x96D42C2D,
                                                   0xEBBC,
                                                   0x41EF,
                                                   { 0xB0, 0xAB, 0x99, 0x91, 0xA0, 0xED, 0x0C, 0xCA } };
// {A207EE9E-B442-11E4-A71E-12E3F512A338}
inline constexpr acfUID IID_IAAXHostServicesV2 = { 0xA207EE9E,
                                                   0xB442,
                                                   0x11E4,
                                                   { 0xA7, 0x1E, 0x12, 0xE3, 0xF5, 0x12, 0xA3, 0x38 } };
// {12BEA399-9A4F-4353-8098-3916FA71898D}
inline constexpr acfUID IID_IAAXHostServicesV3 = { 0x12BEA399,
                                                   0x9A4F,
                                                   0x4353,
                                                   { 0x80, 0x98, 0x39, 0x16, 0xFA, 0x71, 0x89, 0x8D } };
// {9D5E6E3F-52DE-5EFD-2218-DF1FE3E83F4C}
inline constexpr acfUID IID_IAAXPrivateDataAccessV1 = { 0x9D5E6E3F,
                                                        0x52DE,
                                                        0x5EFD,
                                                        { 0x22, 0x18, 0xDF, 0x1F, 0xE3, 0xE8, 0x3F, 0x4C } };
// {5DFEF2B3-7027-46B5-AE3A-2794C6E0A8A0}
inline constexpr acfUID IID_IAAXHostProcessorDelegateV1 = { 0x5DFEF2B3,
                                                            0x7027,
                                                            0x46B5,
                                                            { 0xAE, 0x3A, 0x27, 0x94, 0xC6, 0xE0, 0xA8, 0xA0 } };
// {FB6DE2C9-29D0-4683-B348-C778F4CD625B}
inline constexpr acfUID IID_IAAXHostProcessorDelegateV2 = { 0xFB6DE2C9,
                                                            0x29D0,
                                                            0x4683,
                                                            { 0xB3, 0x48, 0xC7, 0x78, 0xF4, 0xCD, 0x62, 0x5B } };
// {9D4E3D3D-43DC-5EDA-8227-E2F2F8D56E8E}
inline constexpr acfUID IID_IAAXHostProcessorDelegateV3 = { 0x9D4E3D3D,
                                                            0x43DC,
                                                            0x5EDA,
                                                            { 0x82, 0x27, 0xE2, 0xF2, 0xF8, 0xD5, 0x6E, 0x8E } };
// Description wrappers (registration)
// {89882C2D-77BC-42EF-707B-7981B7BD0CCA}
inline constexpr acfUID AAXCompatibleClassID_Collection = { 0x89882C2D,
                                                            0x77BC,
                                                            0x42EF,
                                                            { 0x70, 0x7B, 0x79, 0x81, 0xB7, 0xBD, 0x0C, 0xCA } };
// {96D42C2D-EBBC-41DF-B1AB-9991A2EE0CCA}
inline constexpr acfUID IID_IAAXCollectionV1 = { 0x96D42C2D,
                                                 0xEBBC,
                                                 0x41DF,
                                                 { 0xB1, 0xAB, 0x99, 0x91, 0xA2, 0xEE, 0x0C, 0xCA } };
// {E5BC71DF-4C1F-4CC4-814A-5A7DD0E70EF5}
inline constexpr acfUID IID_IAAXDescriptionHostV1 = { 0xE5BC71DF,
                                                      0x4C1F,
                                                      0x4CC4,
                                                      { 0x81, 0x4A, 0x5A, 0x7D, 0xD0, 0xE7, 0x0E, 0xF5 } };
// {24545609-A7C4-44D4-ABB8-CF13EA9D0BDF}
inline constexpr acfUID IID_IAAXFeatureInfoV1 = { 0x24545609,
                                                  0xA7C4,
                                                  0x44D4,
                                                  { 0xAB, 0xB8, 0xCF, 0x13, 0xEA, 0x9D, 0x0B, 0xDF } };
// {89872C2D-75BC-423F-401B-F9A1BAAD0CCA}
inline constexpr acfUID AAXCompatibleClassID_EffectDescriptor = { 0x89872C2D,
                                                                  0x75BC,
                                                                  0x423F,
                                                                  { 0x40, 0x1B, 0xF9, 0xA1, 0xBA, 0xAD, 0x0C, 0xCA } };
// {96D42C2D-EBBC-41EF-D1CB-499442E40FDA}
inline constexpr acfUID IID_IAAXEffectDescriptorV1 = { 0x96D42C2D,
                                                       0xEBBC,
                                                       0x41EF,
                                                       { 0xD1, 0xCB, 0x49, 0x94, 0x42, 0xE4, 0x0F, 0xDA } };
// {41ECCC52-416B-4072-84BD-40B05210A74C}
inline constexpr acfUID IID_IAAXEffectDescriptorV2 = { 0x41ECCC52,
                                                       0x416B,
                                                       0x4072,
                                                       { 0x84, 0xBD, 0x40, 0xB0, 0x52, 0x10, 0xA7, 0x4C } };
// {94872C3D-95BC-413D-D0DB-D9B12AAD0CCA}
inline constexpr acfUID AAXCompatibleClassID_ComponentDescriptor = { 0x94872C3D,
                                                                     0x95BC,
                                                                     0x413D,
                                                                     { 0xD0, 0xDB, 0xD9, 0xB1, 0x2A, 0xAD, 0x0C,
                                                                       0xCA } };
// {96E42C2D-E2BC-51EF-61C7-48994AEB0CDA}
inline constexpr acfUID IID_IAAXComponentDescriptorV1 = { 0x96E42C2D,
                                                          0xE2BC,
                                                          0x51EF,
                                                          { 0x61, 0xC7, 0x48, 0x99, 0x4A, 0xEB, 0x0C, 0xDA } };
// {1895259E-AAA9-4F0F-A985-149837B76F89}
inline constexpr acfUID IID_IAAXComponentDescriptorV2 = { 0x1895259E,
                                                          0xAAA9,
                                                          0x4F0F,
                                                          { 0xA9, 0x85, 0x14, 0x98, 0x37, 0xB7, 0x6F, 0x89 } };
// {979CFCD4-2BCB-43AE-9CD0-2D0ECD2ADCD5}
inline constexpr acfUID IID_IAAXComponentDescriptorV3 = { 0x979CFCD4,
                                                          0x2BCB,
                                                          0x43AE,
                                                          { 0x9C, 0xD0, 0x2D, 0x0E, 0xCD, 0x2A, 0xDC, 0xD5 } };
// {A587AD3D-D53C-4ADC-D0DD-D9D12DDDDCDA}
inline constexpr acfUID AAXCompatibleClassID_PropertyMap = { 0xA587AD3D,
                                                             0xD53C,
                                                             0x4ADC,
                                                             { 0xD0, 0xDD, 0xD9, 0xD1, 0x2D, 0xDD, 0xDC, 0xDA } };
// {96EE2C2D-EECC-5EFF-E2D7-E849E3E2EEEE}
inline constexpr acfUID IID_IAAXPropertyMapV1 = { 0x96EE2C2D,
                                                  0xEECC,
                                                  0x5EFF,
                                                  { 0xE2, 0xD7, 0xE8, 0x49, 0xE3, 0xE2, 0xEE, 0xEE } };
// {7177DF80-7C9C-11E2-B92A-0800200C9A66}
inline constexpr acfUID IID_IAAXPropertyMapV2 = { 0x7177DF80,
                                                  0x7C9C,
                                                  0x11E2,
                                                  { 0xB9, 0x2A, 0x08, 0x00, 0x20, 0x0C, 0x9A, 0x66 } };
// {6D4AB208-D34B-4368-B4F1-58BC243F45C9}
inline constexpr acfUID IID_IAAXPropertyMapV3 = { 0x6D4AB208,
                                                  0xD34B,
                                                  0x4368,
                                                  { 0xB4, 0xF1, 0x58, 0xBC, 0x24, 0x3F, 0x45, 0xC9 } };
// Features
// {729DD3E6-D3DC-484C-9169-F064A012601D}
inline constexpr acfUID AAXATTR_ClientFeature_StemFormat = { 0x729DD3E6,
                                                             0xD3DC,
                                                             0x484C,
                                                             { 0x91, 0x69, 0xF0, 0x64, 0xA0, 0x12, 0x60, 0x1D } };
// Interfaces of the module's effect objects
// {964E333D-334C-533F-C2C7-3834C3C23E3E}
inline constexpr acfUID IID_IAAXEffectParametersV1 = { 0x964E333D,
                                                       0x334C,
                                                       0x533F,
                                                       { 0xC2, 0xC7, 0x38, 0x34, 0xC3, 0xC2, 0x3E, 0x3E } };
// {F1F47D06-308F-4CC5-9C7C-50A83F8AB813}
inline constexpr acfUID IID_IAAXEffectParametersV2 = { 0xF1F47D06,
                                                       0x308F,
                                                       0x4CC5,
                                                       { 0x9C, 0x7C, 0x50, 0xA8, 0x3F, 0x8A, 0xB8, 0x13 } };
// {D2540E9D-9163-42BB-A6FD-81E10EA32498}
inline constexpr acfUID IID_IAAXEffectParametersV3 = { 0xD2540E9D,
                                                       0x9163,
                                                       0x42BB,
                                                       { 0xA6, 0xFD, 0x81, 0xE1, 0x0E, 0xA3, 0x24, 0x98 } };
// {2E485536-31A3-4697-9C16-E59BF6B28A41}
inline constexpr acfUID IID_IAAXEffectParametersV4 = { 0x2E485536,
                                                       0x31A3,
                                                       0x4697,
                                                       { 0x9C, 0x16, 0xE5, 0x9B, 0xF6, 0xB2, 0x8A, 0x41 } };
// {964E323D-424C-5E1A-2227-282423222E1E}
inline constexpr acfUID IID_IAAXEffectGUIV1 = { 0x964E323D,
                                                0x424C,
                                                0x5E1A,
                                                { 0x22, 0x27, 0x28, 0x24, 0x23, 0x22, 0x2E, 0x1E } };
