export { BackgroundJobs } from "./BackgroundJobs";
