// Value tracks: how each holding's value moves over time.
export { buildTracks } from "./buildTracks";
export { cashSideTrack } from "./cashSideTrack";
export { goldPriceModel } from "./goldPriceModel";
export { assetTrack, type AssetTrackInput, manualAssetTrack } from "./manualAssetTrack";
export { positionTrack, type PositionTrackInput, type TrackTransaction } from "./positionTrack";
export type { Track, TrackContext } from "./trackTypes";
