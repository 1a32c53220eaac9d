export { AppLayout } from "./AppLayout";
export { MemberSwitcher } from "./MemberSwitcher";
export { NavItem } from "./NavItem";
